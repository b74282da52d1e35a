/*
 * Keeps a per-thread stack of steps, linked through anterior_, whose innermost step is the one
 * shown. Constructors push a step and paint it; destructors pop it and repaint the step below or
 * hide the window. Steps must therefore end in the reverse order of their start, as scoped objects
 * do. The single listener is called only from the main thread, so steps on other threads keep
 * their own state without painting.
 */
#include "platform/Andamento.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

namespace Andamento {
namespace {
Ouvinte* g_ouvinte = nullptr;
// Per thread, so a worker's steps never become the main thread's innermost step.
thread_local Etapa* g_atual = nullptr;  // the innermost step of the thread

// The listener is a window: only the main thread's steps reach it.
Ouvinte* Ouve()
{
    const QCoreApplication* app = QCoreApplication::instance();
    // Also null before the application object exists.
    return app && QThread::currentThread() == app->thread() ? g_ouvinte : nullptr;
}
}  // namespace

void Instala(Ouvinte* ouvinte) { g_ouvinte = ouvinte; }

Etapa::Etapa(const QString& texto, bool naoFeche) : anterior_(g_atual)
{
    estado_.texto = texto;
    estado_.naoFeche = naoFeche;
    g_atual = this;
    if (Ouvinte* o = Ouve())
        o->Mostra(estado_);
}

Etapa::~Etapa()
{
    g_atual = anterior_;
    Ouvinte* o = Ouve();
    if (!o)
        return;
    // The step below is shown with the counts it last received, since Avanca stores them even
    // while an inner step hides it.
    if (anterior_)
        o->Mostra(anterior_->estado_);
    else
        o->Esconde();
}

void Etapa::Avanca(int feito, int total, const QString& detalhe)
{
    estado_.feito = feito;
    estado_.total = total;
    estado_.detalhe = detalhe;
    if (Ouvinte* o = Ouve(); o && g_atual == this)
        o->Mostra(estado_);
}

void Etapa::Durante(const QString& unidade, int total,
                    const std::function<void(const std::function<void(int)>&)>& trabalho)
{
    Ouvinte* o = Ouve();
    // Without a window, or under an inner step, the work runs on this thread and each part goes
    // straight through Avanca.
    if (!o || g_atual != this) {
        trabalho([&](int feito) { Avanca(feito, total, Contagem(unidade, feito, total)); });
        return;
    }
    // Only parte crosses threads without the lock, being atomic; fim is read under the mutex, and
    // erro only after the join.
    std::atomic<int> parte{0};
    std::mutex m;
    std::condition_variable cv;
    bool fim = false;
    std::exception_ptr erro;
    QElapsedTimer relogio;
    relogio.start();
    // Painted first as it starts, then every fifth of a second (which also keeps
    // the window painted when something covered it); the seconds once there is one.
    const auto mostra = [&] {
        const qint64 segundos = relogio.elapsed() / 1000;
        estado_.feito = parte;
        estado_.total = total;
        estado_.detalhe = Contagem(unidade, estado_.feito, total);
        if (segundos > 0)
            estado_.detalhe += QStringLiteral(" (%1 s)").arg(segundos);
        o->Mostra(estado_);
    };
    mostra();
    // Everything captured by reference lives until the join below.
    std::thread t([&] {
        try {
            trabalho([&](int feito) { parte = feito; });
        } catch (...) {
            // The exception is carried back to this thread instead of escaping the worker.
            erro = std::current_exception();
        }
        const std::lock_guard<std::mutex> g(m);
        fim = true;
        cv.notify_all();
    });
    for (;;) {
        {
            std::unique_lock<std::mutex> l(m);
            // Wakes at once when the worker finishes, otherwise after 200 ms to repaint.
            if (cv.wait_for(l, std::chrono::milliseconds(200), [&] { return fim; }))
                break;
        }
        mostra();
    }
    t.join();
    if (erro)
        std::rethrow_exception(erro);
    // The last paint drops the seconds: after 3,4 s with part 4 of 4, the detail is just the plain
    // count.
    Avanca(parte, total, Contagem(unidade, parte, total));
}

QString Contagem(const QString& unidade, int feito, int total)
{
    return QStringLiteral("%1 %2 de %3").arg(unidade).arg(feito).arg(total);
}

}  // namespace Andamento
