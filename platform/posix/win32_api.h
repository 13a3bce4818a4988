// Our own declarations of the Win32 types, constants and functions that the tool calls, for
// POSIX systems. They behave as the Windows documentation describes, within what the tool needs;
// where Linux forces a choice, the implementing file says so. Nothing here comes from a Windows
// header: the values are the documented ones.
#pragma once

#include <cstdarg>
#include <cstdint>

#define WINAPI

// An int rather than bool: a call succeeded when the result is nonzero, so test it against zero
// and not for equality with TRUE.
typedef int BOOL;
typedef int INT;
typedef unsigned char BYTE;
typedef uint16_t WORD;
typedef uint32_t DWORD;
// Exactly 32 bits, because long has 64 on 64-bit Linux and would change the size of whatever holds
// it.
typedef int32_t LONG;
typedef unsigned int UINT;
// Files and searches share this type, so the compiler cannot tell them apart: a handle from
// FindFirstFileA goes to FindClose, one from CreateFileA to CloseHandle.
typedef void* HANDLE;
typedef void* LPVOID;
typedef const void* LPCVOID;
typedef char* LPSTR;
typedef const char* LPCSTR;
typedef DWORD* LPDWORD;
typedef struct HINSTANCE__* HINSTANCE;
typedef HINSTANCE HMODULE;
typedef struct HWND__* HWND;
// Only a carrier for an address: cast it to the function's real signature before calling it.
typedef void (*FARPROC)();

#define TRUE 1
#define FALSE 0
// Counts the terminating null, so 259 characters fit.
#define MAX_PATH 260
// All bits set at pointer width, and not null: a null test does not catch a failed CreateFileA or
// FindFirstFileA.
#define INVALID_HANDLE_VALUE (reinterpret_cast<HANDLE>(static_cast<intptr_t>(-1)))
// Compare with this before testing single bits: it has every bit set, so a path that could not be
// looked up would pass for a directory.
#define INVALID_FILE_ATTRIBUTES (static_cast<DWORD>(0xFFFFFFFF))
// Also the low half of some real sizes, such as 4294967295 bytes, so on this result GetLastError
// has to tell a failure from a size.
#define INVALID_FILE_SIZE (static_cast<DWORD>(0xFFFFFFFF))

// File attributes.
#define FILE_ATTRIBUTE_READONLY 0x00000001
#define FILE_ATTRIBUTE_HIDDEN 0x00000002
#define FILE_ATTRIBUTE_SYSTEM 0x00000004
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010
#define FILE_ATTRIBUTE_ARCHIVE 0x00000020
#define FILE_ATTRIBUTE_NORMAL 0x00000080
#define FILE_ATTRIBUTE_REPARSE_POINT 0x00000400

// CreateFileA access, sharing and disposition.
#define GENERIC_READ 0x80000000u
#define GENERIC_WRITE 0x40000000u
#define FILE_SHARE_READ 0x00000001
#define FILE_SHARE_WRITE 0x00000002
#define FILE_SHARE_DELETE 0x00000004
// Dispositions are consecutive numbers, not bits: pass exactly one and never combine them.
#define CREATE_NEW 1
#define CREATE_ALWAYS 2
#define OPEN_EXISTING 3
#define OPEN_ALWAYS 4
#define TRUNCATE_EXISTING 5
#define FILE_FLAG_BACKUP_SEMANTICS 0x02000000
#define FILE_FLAG_OPEN_REPARSE_POINT 0x00200000

// GetFileType results.
#define FILE_TYPE_UNKNOWN 0x0000
#define FILE_TYPE_DISK 0x0001
#define FILE_TYPE_CHAR 0x0002
#define FILE_TYPE_PIPE 0x0003

// MoveFileExA options.
#define MOVEFILE_REPLACE_EXISTING 0x00000001
#define MOVEFILE_COPY_ALLOWED 0x00000002
#define MOVEFILE_WRITE_THROUGH 0x00000008

// Win32 error codes that the layer reports through GetLastError.
#define ERROR_SUCCESS 0
#define ERROR_INVALID_FUNCTION 1
#define ERROR_FILE_NOT_FOUND 2
#define ERROR_PATH_NOT_FOUND 3
#define ERROR_TOO_MANY_OPEN_FILES 4
#define ERROR_ACCESS_DENIED 5
#define ERROR_INVALID_HANDLE 6
#define ERROR_NOT_ENOUGH_MEMORY 8
#define ERROR_NOT_SAME_DEVICE 17
// The ordinary end of a listing: FindNextFileA returns FALSE then too, and only this code
// separates the end from a real error.
#define ERROR_NO_MORE_FILES 18
#define ERROR_WRITE_PROTECT 19
#define ERROR_NOT_READY 21
#define ERROR_GEN_FAILURE 31
#define ERROR_SHARING_VIOLATION 32
#define ERROR_HANDLE_EOF 38
#define ERROR_NOT_SUPPORTED 50
#define ERROR_FILE_EXISTS 80
#define ERROR_INVALID_PARAMETER 87
#define ERROR_BROKEN_PIPE 109
#define ERROR_DISK_FULL 112
#define ERROR_INSUFFICIENT_BUFFER 122
#define ERROR_INVALID_NAME 123
#define ERROR_MOD_NOT_FOUND 126
#define ERROR_PROC_NOT_FOUND 127
#define ERROR_DIR_NOT_EMPTY 145
#define ERROR_BUSY 170
#define ERROR_ALREADY_EXISTS 183
#define ERROR_FILENAME_EXCED_RANGE 206
#define ERROR_DIRECTORY 267
#define ERROR_MR_MID_NOT_FOUND 317
#define ERROR_IO_DEVICE 1117
#define ERROR_CANT_RESOLVE_FILENAME 1921

// FormatMessageA and LoadLibraryExA.
#define FORMAT_MESSAGE_IGNORE_INSERTS 0x00000200
#define FORMAT_MESSAGE_FROM_HMODULE 0x00000800
#define FORMAT_MESSAGE_FROM_SYSTEM 0x00001000
#define LANG_NEUTRAL 0x00
#define SUBLANG_DEFAULT 0x01
// The sublanguage sits above the ten bits of the primary language: LANG_USER_DEFAULT is (1 << 10)
// | 0 = 0x400.
#define MAKELANGID(primary, sub) ((static_cast<WORD>(sub) << 10) | static_cast<WORD>(primary))
#define LANG_USER_DEFAULT MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT)
#define LOAD_LIBRARY_AS_DATAFILE 0x00000002

// SetErrorMode and ShellExecuteA.
#define SEM_FAILCRITICALERRORS 0x0001
#define SW_SHOWNORMAL 1
// ShellExecuteA reports failure as a small number in its HINSTANCE result, and success as one
// above 32. This 31 belongs to that range and is unrelated to ERROR_GEN_FAILURE.
#define SE_ERR_NOASSOC 31

// Structured-exception codes of processor and system faults (platform/posix/fault_handler.cpp
// gives signals these codes).
#define EXCEPTION_GUARD_PAGE 0x80000001u
#define EXCEPTION_DATATYPE_MISALIGNMENT 0x80000002u
#define EXCEPTION_BREAKPOINT 0x80000003u
#define EXCEPTION_SINGLE_STEP 0x80000004u
#define EXCEPTION_ACCESS_VIOLATION 0xC0000005u
#define EXCEPTION_IN_PAGE_ERROR 0xC0000006u
#define EXCEPTION_INVALID_HANDLE 0xC0000008u
#define EXCEPTION_ILLEGAL_INSTRUCTION 0xC000001Du
#define EXCEPTION_NONCONTINUABLE_EXCEPTION 0xC0000025u
#define EXCEPTION_INVALID_DISPOSITION 0xC0000026u
#define EXCEPTION_ARRAY_BOUNDS_EXCEEDED 0xC000008Cu
#define EXCEPTION_FLT_DENORMAL_OPERAND 0xC000008Du
#define EXCEPTION_FLT_DIVIDE_BY_ZERO 0xC000008Eu
#define EXCEPTION_FLT_INEXACT_RESULT 0xC000008Fu
#define EXCEPTION_FLT_INVALID_OPERATION 0xC0000090u
#define EXCEPTION_FLT_OVERFLOW 0xC0000091u
#define EXCEPTION_FLT_STACK_CHECK 0xC0000092u
#define EXCEPTION_FLT_UNDERFLOW 0xC0000093u
#define EXCEPTION_INT_DIVIDE_BY_ZERO 0xC0000094u
#define EXCEPTION_INT_OVERFLOW 0xC0000095u
#define EXCEPTION_PRIV_INSTRUCTION 0xC0000096u
#define EXCEPTION_STACK_OVERFLOW 0xC00000FDu

// One 64-bit count of 100-nanosecond steps since 1601 (UTC), in two halves. Join them by shifting;
// the struct is aligned to 4 bytes only, so do not read it through a uint64_t pointer.
struct FILETIME {
  DWORD dwLowDateTime;
  DWORD dwHighDateTime;
};

// Left incomplete, so code with only this header can pass a null pointer but cannot build an
// object.
struct SECURITY_ATTRIBUTES;
typedef SECURITY_ATTRIBUTES* LPSECURITY_ATTRIBUTES;
// Asynchronous I/O is not offered: ReadFile and WriteFile take null here.
struct OVERLAPPED;
typedef OVERLAPPED* LPOVERLAPPED;

// 320 bytes, as on Windows: the walk copies whole records.
struct WIN32_FIND_DATAA {
  DWORD dwFileAttributes;
  FILETIME ftCreationTime;
  FILETIME ftLastAccessTime;
  FILETIME ftLastWriteTime;
  // The high half comes first here, the reverse of FILETIME. A file of 5 GiB (0x140000000) has 1
  // here and 0x40000000 in the low half.
  DWORD nFileSizeHigh;
  DWORD nFileSizeLow;
  DWORD dwReserved0;
  DWORD dwReserved1;
  char cFileName[MAX_PATH];
  // The fields up to here take 4 + 24 + 16 + 260 + 14 = 318 bytes; alignment to 4 pads the record
  // to its 320.
  char cAlternateFileName[14];
};
typedef WIN32_FIND_DATAA WIN32_FIND_DATA;
typedef WIN32_FIND_DATAA* LPWIN32_FIND_DATAA;

struct BY_HANDLE_FILE_INFORMATION {
  DWORD dwFileAttributes;
  FILETIME ftCreationTime;
  FILETIME ftLastAccessTime;
  FILETIME ftLastWriteTime;
  // Together with the file index this identifies a file, but equal values are no proof, since a
  // wider device number is folded into these 32 bits; ConfirmSameFile settles such a match.
  DWORD dwVolumeSerialNumber;
  DWORD nFileSizeHigh;
  DWORD nFileSizeLow;
  DWORD nNumberOfLinks;
  DWORD nFileIndexHigh;
  DWORD nFileIndexLow;
};

// The description of a structured exception, as the translator receives it.
struct EXCEPTION_RECORD {
  DWORD ExceptionCode;
  DWORD ExceptionFlags;
  EXCEPTION_RECORD* ExceptionRecord;
  void* ExceptionAddress;
  // How many leading entries of ExceptionInformation are filled; those after them mean nothing.
  DWORD NumberParameters;
  uintptr_t ExceptionInformation[15];
};
struct CONTEXT;
struct EXCEPTION_POINTERS {
  EXCEPTION_RECORD* ExceptionRecord;
  CONTEXT* ContextRecord;
};

// Files and directories (platform/posix/file_api.cpp).
HANDLE CreateFileA(LPCSTR path, DWORD access, DWORD shareMode, LPSECURITY_ATTRIBUTES security,
                   DWORD disposition, DWORD flags, HANDLE templateFile);
BOOL CloseHandle(HANDLE handle);
// At the end of a file this succeeds with a count of 0, so a read loop must check the count as
// well as the result.
BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD size, LPDWORD read, LPOVERLAPPED overlapped);
BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD size, LPDWORD written,
               LPOVERLAPPED overlapped);
DWORD GetFileSize(HANDLE file, LPDWORD sizeHigh);
DWORD GetFileType(HANDLE file);
BOOL SetFileTime(HANDLE file, const FILETIME* creation, const FILETIME* access,
                 const FILETIME* lastWrite);
LONG CompareFileTime(const FILETIME* first, const FILETIME* second);
BOOL GetFileInformationByHandle(HANDLE file, BY_HANDLE_FILE_INFORMATION* info);
DWORD GetFileAttributesA(LPCSTR path);
BOOL SetFileAttributesA(LPCSTR path, DWORD attributes);
BOOL MoveFileExA(LPCSTR existing, LPCSTR newName, DWORD flags);
BOOL DeleteFileA(LPCSTR path);
BOOL CreateDirectoryA(LPCSTR path, LPSECURITY_ATTRIBUTES security);
BOOL RemoveDirectoryA(LPCSTR path);
// The result has two meanings: the length without the null when the text fits, else the size
// needed with it. A path of 4 characters gives 4, or 5 when size is too small.
DWORD GetCurrentDirectoryA(DWORD size, LPSTR buffer);
BOOL SetCurrentDirectoryA(LPCSTR path);
DWORD GetFullPathNameA(LPCSTR path, DWORD size, LPSTR buffer, LPSTR* filePart);

// Directory enumeration (platform/posix/find_api.cpp).
HANDLE FindFirstFileA(LPCSTR pattern, LPWIN32_FIND_DATAA record);
BOOL FindNextFileA(HANDLE find, LPWIN32_FIND_DATAA record);
BOOL FindClose(HANDLE find);

// Error codes and texts (platform/posix/error_api.cpp).
DWORD GetLastError();
void SetLastError(DWORD error);
DWORD FormatMessageA(DWORD flags, LPCVOID source, DWORD messageId, DWORD languageId, LPSTR buffer,
                     DWORD size, va_list* arguments);

// Modules and system directories (platform/posix/module_api.cpp).
HMODULE LoadLibraryA(LPCSTR name);
HMODULE LoadLibraryExA(LPCSTR name, HANDLE reserved, DWORD flags);
FARPROC GetProcAddress(HMODULE module, LPCSTR name);
BOOL FreeLibrary(HMODULE module);
// Unlike GetCurrentDirectoryA, a short buffer gets a cut name and the result equals size, so that
// value means the name may be incomplete.
DWORD GetModuleFileNameA(HMODULE module, LPSTR buffer, DWORD size);
UINT GetWindowsDirectoryA(LPSTR buffer, UINT size);
// Returns the mode it replaces, 0 on the first call, so a caller can restore it. The value is kept
// once for the whole process, not for each thread.
UINT SetErrorMode(UINT mode);

// The shell (platform/posix/shell_api.cpp); reached through GetProcAddress.
HINSTANCE ShellExecuteA(HWND window, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR directory,
                        INT showCommand);
