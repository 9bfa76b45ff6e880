#pragma once

#include <QString>

// A small file system of its own (a tmpfs of the given size) over a folder for the life of the
// object, so that a test can fill a disk. The mount is made in a mount namespace that belongs to
// the calling thread alone: no other process sees it, and it goes with the process, even one that
// is killed. Mounting needs the right to (root); without it mounted() is false and failure() says
// why, for the test to skip with.
class SmallDisk
{
public:
    SmallDisk(const QString& folder, int kilobytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return m_failure.isEmpty(); }
    // Fills the disk with the file "filler" in its folder; false when the file cannot be made.
    bool fill() const;
    const QString& failure() const { return m_failure; }

private:
    QString m_folder;
    QString m_failure;
};
