#ifndef VLTEMPORARYDIR_H
#define VLTEMPORARYDIR_H

#include "vlbasecore_export.h"

#include <QString>

// A uniquely named folder in the per-product temporary folder, made on the first path() call
// and removed with all its contents when the object is destroyed.
class VLBASECORE_EXPORT VLTemporaryDir
{
public:
    VLTemporaryDir() = default;
    ~VLTemporaryDir();
    VLTemporaryDir(const VLTemporaryDir &) = delete;
    VLTemporaryDir &operator=(const VLTemporaryDir &) = delete;

    // The folder's path ending in "/", or empty while no folder could be made.
    QString path();

private:
    QString m_path;
};

#endif
