// Writes the run's option state back as switches, so that a report can say what each input
// path was walked with, however the switches were spread over the command line.
#include "app/switches_in_force.h"

#include <cstdint>

#include "app/options.h"
#include "markup/clean_flags.h"
#include "markup/markup_engine.h"

namespace {

// A letter and the bit it stands for in one option word.
struct FlagLetter {
  char letter;
  uint32_t bit;
};

const FlagLetter kCleanBits[] = {
    {'B', kCleanNormalize}, {'C', kCleanComments}, {'Q', kCleanUnquote},
    {'E', kCleanOptionalEnds}, {'S', kCleanScripts}, {'Y', kCleanStyles},
    {'I', kCleanImages},
};

// The letters of the bits of word in the table, or Z when every bit of every is set.
template <size_t count>
std::string LettersOf(uint32_t word, const FlagLetter (&table)[count], uint32_t every) {
  if ((word & every) == every) return "Z";
  std::string letters;
  for (const FlagLetter& row : table)
    if (word & row.bit) letters += row.letter;
  return letters;
}

}  // namespace

std::string SwitchesInForce() {
  std::string text = "/O:" + std::string(OutputDirectory);
  if (RecurseSubdirectories) text += " /S";
  if (UpdateOnly) text += " /U";
  text += " /J:" + std::to_string(WorkerCount);
  uint32_t clean = gMarkupFilter.CleanFlags();
  std::string cleanLetters = LettersOf(clean, kCleanBits, kCleanEvery);
  if (clean & kCleanAggressive) cleanLetters += '+';
  if (!cleanLetters.empty()) text += " /Z" + cleanLetters;
  const FlagLetter keepBits[] = {{'L', kKeepLineBreaks}};
  std::string keepLetters = LettersOf(gMarkupFilter.KeepFlags(), keepBits, kKeepEvery);
  if (!keepLetters.empty()) text += " /K" + keepLetters;
  const FlagLetter fixBits[] = {{'A', kFixAlt}, {'X', kFixTarget}};
  std::string fixLetters = LettersOf(gMarkupFilter.FixFlags(), fixBits, kFixEvery);
  if (!fixLetters.empty()) text += " /F" + fixLetters;
  for (const std::string& pattern : ExcludePatterns) text += " --exclude=" + pattern;
  if (DryRun) text += " --dry-run";
  return text;
}
