#pragma once

#include <QApplication>

// The program's application: every event it handles is marked, so that work running on a stack of
// its own knows when a handler of someone else's runs inside it (core/fiber.h).
class ProgramApplication : public QApplication
{
public:
    ProgramApplication(int& argc, char** argv) : QApplication(argc, argv) {}

    bool notify(QObject* receiver, QEvent* event) override;
};
