#include "platform/Sinais.h"

#include "platform/Application.h"

#include <QApplication>
#include <QMainWindow>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int g_par[2] = {-1, -1};
std::function<void()> g_acao;

extern "C" void AoSinal(int)
{
    // Only an async-signal-safe write here; the work runs on the event loop.
    const char c = 1;
    [[maybe_unused]] const ssize_t r = ::write(g_par[0], &c, 1);
}

void Passo(int tentativa)
{
    if (QWidget* modal = QApplication::activeModalWidget()) {
        if (tentativa < 20) {
            modal->close();
            QTimer::singleShot(50, qApp, [tentativa] { Passo(tentativa + 1); });
            return;
        }
    } else {
        const auto janelas = QApplication::topLevelWidgets();
        for (QWidget* w : janelas) {
            if (auto* principal = qobject_cast<QMainWindow*>(w); principal && principal->isVisible()) {
                if (principal->close()) {
                    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
                    return;
                }
            }
        }
    }
    // Nothing left to close, or a window refused: the run ends here.
    App::RequestTerminate();
}

}  // namespace

namespace Sinais {

void AoTerminar(std::function<void()> acao)
{
    g_acao = std::move(acao);
    if (g_par[0] < 0) {
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_par) != 0)
            return;
        auto* n = new QSocketNotifier(g_par[1], QSocketNotifier::Read, qApp);
        QObject::connect(n, &QSocketNotifier::activated, qApp, [] {
            char c;
            [[maybe_unused]] const ssize_t r = ::read(g_par[1], &c, 1);
            if (g_acao)
                g_acao();
        });
    }
    struct sigaction sa = {};
    sa.sa_handler = g_acao ? AoSinal : SIG_DFL;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int s : {SIGTERM, SIGHUP, SIGINT})
        ::sigaction(s, &sa, nullptr);
}

void EncerraComoSair() { Passo(0); }

}  // namespace Sinais
