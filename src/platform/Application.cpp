#include "platform/Application.h"

#include "platform/Dialogs.h"

#include <exception>

namespace {
bool g_terminated = false;
}

KApplication::KApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool KApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        App::ShowException(e);
    } catch (...) {
        Dialogs::Error(QStringLiteral("Erro inesperado."));
    }
    return false;
}

namespace App {
void RequestTerminate()
{
    g_terminated = true;
    QCoreApplication::exit(0);
}
bool Terminated() { return g_terminated; }
void ResetTerminate() { g_terminated = false; }
void ShowException(const std::exception& e)
{
    Dialogs::Error(QString::fromUtf8(e.what()));
}
}  // namespace App
