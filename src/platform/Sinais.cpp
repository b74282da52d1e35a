#include "platform/Sinais.h"

#include "platform/Application.h"

#include <QApplication>
#include <QMainWindow>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>

#include <atomic>
#include <csignal>
#include <pthread.h>
#include <thread>
#include <sys/socket.h>
#include <unistd.h>

namespace {

const int kSinais[] = {SIGTERM, SIGHUP, SIGINT};

int g_par[2] = {-1, -1};
std::function<void()> g_acao;
std::atomic<bool> g_ativo{false};
bool g_recebido = false;

sigset_t Conjunto()
{
    sigset_t set;
    sigemptyset(&set);
    for (int s : kSinais)
        sigaddset(&set, s);
    return set;
}

// A thread that never ran the blocking call (a library's, started before it)
// would still run a handler: this one only writes, so the work stays on the loop.
extern "C" void AoSinal(int s)
{
    const char c = static_cast<char>(s);
    [[maybe_unused]] const ssize_t r = ::write(g_par[0], &c, 1);
}

void Espera()
{
    const sigset_t set = Conjunto();
    for (;;) {
        int s = 0;
        if (::sigwait(&set, &s) != 0)
            continue;
        if (!g_ativo) {
            // No action: the default effect, from this thread alone.
            ::signal(s, SIG_DFL);
            sigset_t um;
            sigemptyset(&um);
            sigaddset(&um, s);
            ::pthread_sigmask(SIG_UNBLOCK, &um, nullptr);
            ::raise(s);
            ::pthread_sigmask(SIG_BLOCK, &um, nullptr);
            continue;
        }
        const char c = static_cast<char>(s);
        [[maybe_unused]] const ssize_t r = ::write(g_par[0], &c, 1);
    }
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

void Bloqueia()
{
    const sigset_t set = Conjunto();
    ::pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

void AoTerminar(std::function<void()> acao)
{
    g_acao = std::move(acao);
    g_ativo = static_cast<bool>(g_acao);
    if (g_par[0] < 0) {
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_par) != 0)
            return;
        auto* n = new QSocketNotifier(g_par[1], QSocketNotifier::Read, qApp);
        QObject::connect(n, &QSocketNotifier::activated, qApp, [] {
            char c;
            [[maybe_unused]] const ssize_t r = ::read(g_par[1], &c, 1);
            if (g_acao) {
                g_recebido = true;
                g_acao();
            }
        });
        // The waiting thread inherits the blocked set; so does every thread started after.
        Bloqueia();
        std::thread(Espera).detach();
    }
    // Over the database library's own handler, should a thread of its own receive one.
    struct sigaction sa = {};
    sa.sa_handler = AoSinal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int s : kSinais)
        ::sigaction(s, &sa, nullptr);
}

void EncerraComoSair() { Passo(0); }

bool Recebido() { return g_recebido; }

}  // namespace Sinais
