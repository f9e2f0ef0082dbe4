#pragma once
// While it lives, files SQLite opens refuse writes whenever `full` is set, as a
// full disk would (SQLITE_FULL), without filling a disk.

#include <sqlite3.h>

#include <atomic>
#include <list>

namespace testsupport {

class FillableDisk {
public:
    FillableDisk() {
        base_ = sqlite3_vfs_find(nullptr);
        vfs_ = *base_;
        vfs_.zName = "fillable";
        vfs_.xOpen = Open;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~FillableDisk() {
        sqlite3_vfs_unregister(&vfs_);
        full = false;
    }

    // Atomic: the store's writer thread writes while a test flips it.
    static inline std::atomic<bool> full = false;

private:
    // A copy of the real file methods with writes gated; the copy leads, so a
    // file's methods pointer also leads back to the real ones.
    struct Gated {
        sqlite3_io_methods methods;
        const sqlite3_io_methods* real;
    };

    static int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
        const int result = base_->xOpen(base_, name, file, flags, outFlags);
        if (result != SQLITE_OK || !file->pMethods) return result;
        Gated* gated = nullptr;
        for (Gated& g : gates_)
            if (g.real == file->pMethods) gated = &g;
        if (!gated) {
            gated = &gates_.emplace_back(Gated{*file->pMethods, file->pMethods});
            gated->methods.xWrite = [](sqlite3_file* f, const void* data, int size, sqlite3_int64 offset) {
                if (full) return SQLITE_FULL;
                return reinterpret_cast<const Gated*>(f->pMethods)->real->xWrite(f, data, size, offset);
            };
        }
        file->pMethods = &gated->methods;
        return result;
    }

    static inline sqlite3_vfs* base_ = nullptr;
    static inline sqlite3_vfs vfs_{};
    static inline std::list<Gated> gates_;
};

}  // namespace testsupport
