#pragma once
// One running instance per program file: a lock file keyed by the program file's path.

#include <QLockFile>
#include <QString>
#include <memory>

namespace shared {

class SingleInstance
{
public:
    // key: usually the program file's path; the lock lives in the temporary folder.
    explicit SingleInstance(const QString &key);

    // True when this is the only instance; the lock is held until this object is destroyed.
    // A lock left behind by an instance that crashed is taken over.
    bool acquire();

    static QString lockpath(const QString &key);

private:
    std::unique_ptr<QLockFile> m_lock;
};

} // namespace shared
