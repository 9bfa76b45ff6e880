#include "support/small_disk.h"

#include <QDir>
#include <QFile>

#include <sched.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>

namespace {

// What failed and the system's reason, read before anything can change it.
QString systemError(const char* what)
{
    const int number = errno;
    return QString::fromUtf8(what) + ": " + QString::fromLocal8Bit(std::strerror(number));
}

// Moves the calling thread, once, into a mount namespace of its own, from which no mount spreads
// to the rest of the system. Empty text, or why it cannot.
QString ownMountNamespace()
{
    thread_local bool own = false;
    if (own)
        return QString();
    if (::unshare(CLONE_NEWNS) != 0)
        return systemError("no mount namespace of the test's own (needs root)");
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return systemError("mounts cannot be kept from spreading");
    own = true;
    return QString();
}

} // namespace

SmallDisk::SmallDisk(const QString& folder, int kilobytes) : m_folder(folder)
{
    QDir().mkpath(folder);
    m_failure = ownMountNamespace();
    if (!m_failure.isEmpty())
        return;
    const QByteArray size = "size=" + QByteArray::number(kilobytes) + "k";
    if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, size.constData()) != 0)
        m_failure = systemError("no small disk can be mounted");
}

SmallDisk::~SmallDisk()
{
    if (mounted())
        ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
}

bool SmallDisk::fill() const
{
    QFile filler(m_folder + "/filler");
    if (!filler.open(QIODevice::WriteOnly))
        return false;
    const QByteArray page(4096, 'x');
    while (filler.write(page) == page.size() && filler.flush()) {
    }
    return true;
}
