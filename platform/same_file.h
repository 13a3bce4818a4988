// Whether two paths that the system gave the same volume serial number and file index name one
// file indeed. That pair is not always one file: Wine gives the Unix file systems outside its
// drives' own the serial number 0, so two mounts whose entries share an inode number meet there,
// and our 32-bit serial folds a 64-bit device number on Linux.
#pragma once

// True unless the two are shown to be different files or directories. On Linux their device and
// inode numbers are compared whole. On Windows first is held open for reading, shared with
// nobody, while second is opened for reading: only another file opens beside it. first should be
// the one that nothing else has open at the moment (not a directory being listed): an open of it
// elsewhere makes the hold fail, and a file that cannot be looked at counts as the same, the side
// on which nothing is written. Nothing is written, and the hold lasts one open.
bool ConfirmSameFile(const char* first, const char* second);
