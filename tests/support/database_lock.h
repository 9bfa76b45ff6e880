#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

#include <atomic>
#include <chrono>
#include <thread>

// Another program (a backup, a virus scan) holds a local database file locked until the test lets
// it go, from a thread and a connection of its own.
class DatabaseLock
{
public:
    // EXCLUSIVE keeps readers out too; IMMEDIATE only writers.
    explicit DatabaseLock(const QString& path, const QString& begin = "BEGIN EXCLUSIVE")
        : m_holder([this, path, begin] {
              {
                  QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "lock-holder");
                  db.setDatabaseName(path);
                  db.open();
                  QSqlQuery(db).exec(begin);
                  m_locked = true;
                  while (!m_release)
                      std::this_thread::sleep_for(std::chrono::milliseconds(5));
                  QSqlQuery(db).exec("COMMIT");
                  db.close();
              }
              QSqlDatabase::removeDatabase("lock-holder");
          })
    {
        while (!m_locked)
            std::this_thread::yield();
    }
    ~DatabaseLock() { release(); }
    DatabaseLock(const DatabaseLock&) = delete;
    DatabaseLock& operator=(const DatabaseLock&) = delete;

    void release()
    {
        m_release = true;
        if (m_holder.joinable())
            m_holder.join();
    }

private:
    std::atomic<bool> m_locked{false};
    std::atomic<bool> m_release{false};
    std::thread m_holder;
};
