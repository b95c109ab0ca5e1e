#pragma once
// A write past the file-size limit (RLIMIT_FSIZE) would end the process with SIGXFSZ, in the
// middle of a record. While one of these guards lives the signal is ignored, so the write
// fails with EFBIG and raises 61, as a full disk does, and the recovery follows.

namespace kl3 {

class FileSizeSignalGuard {
public:
    // The first guard ignores the signal; the last one to go puts back the disposition the
    // process had before, so a program run in this one's place gets it as it was given.
    FileSizeSignalGuard();
    ~FileSizeSignalGuard();
    FileSizeSignalGuard(const FileSizeSignalGuard&) = delete;
    FileSizeSignalGuard& operator=(const FileSizeSignalGuard&) = delete;
};

}  // namespace kl3
