#pragma once
#include <QByteArray>
#include <QList>
#include <functional>
#include <memory>

class QDialog;
class QWidget;

// Keys typed ahead: the keys pressed after a key that opens a window, before that
// window has the focus, reach that window's focused field in their order; and the
// keys pressed after a key that set a field's exit step (or a launch) going wait
// until that step is done (it may open a window, fill a field or put the focus
// elsewhere), however long it takes on a busy till.
//
// Why they were lost: a modal window blocks the window under it from the moment it
// is shown, and the platform drops every key addressed to a blocked window; the
// desktop moves its keyboard focus to the new window only some milliseconds later,
// and keys typed in a burst were already addressed to the old window before the
// opening key was even handled. So the keys are held from the opening (at the
// application, and on X11 as the server sends them) and replayed, one per turn of
// the event loop, into whatever has the focus once the new window has it.
namespace TeclasAdiantadas {

// Watches the keys from the start: on X11 a burst typed before the first window
// opens is already on its way. Once, right after the application object.
void Instala();

// Runs the window's own loop (QDialog::exec) holding the keys typed while it opens.
// With `descartaSobras`, keys typed into the window that it had not taken when it
// closed are dropped (a question's are not: they go on to the window under it, as
// typed ahead of its answer).
int Executa(QDialog& janela, bool descartaSobras = true);

// Keys addressed to `janela` wait while the returned token lives: a field's exit
// step takes one when it is set going and drops it once it has run, so that a step
// that takes its time (a slow database, a busy till) never sees the keys typed after
// it land before it is done. A window the step opens takes its keys meanwhile.
std::shared_ptr<void> EsperaPasso(QWidget* janela);

// Runs `passo` as a step of `janela` (the same holding), after the test delay.
void Passo(QWidget* janela, const std::function<void()>& passo);

// Tests: every step and every window's opening takes `ms` longer, processing events
// meanwhile, as a slow till does; 0 turns it off.
void DefineDemora(int ms);
// The delay of DefineDemora, where a step or an opening takes its time.
void Demora();

// Keys are being held now (a window opening, a step pending, or keys left to replay).
bool Retendo();

// The X11 part as plain state, so that it can be checked without a server: raw
// 32-byte core key events come in; the answer says whether the event is taken
// (held or deferred) and `envia` is given the events to send back through the
// server, in order.
class FilaX11 {
public:
    // False when no window can take a key now: it waits for one to take the keyboard.
    using Envia = std::function<bool(const QByteArray& evento)>;
    explicit FilaX11(Envia envia) : envia_(std::move(envia)) {}

    // A key press or release as it arrives from the server; true when taken.
    bool Chega(const QByteArray& evento);
    // A window opened (held until Solta) / took its focus.
    void Segura() { segurando_ = true; }
    void Solta();
    // Ours came back to a window that no longer has the keyboard (closed meanwhile):
    // it goes again, first, to the window that has it.
    void Devolve(const QByteArray& evento);
    // Drops the keys waiting that were typed into the X window `janela` (closed).
    void Descarta(quint32 janela);
    // The keys passed so far have reached the application's windows: the next one
    // passes straight on.
    void Entregues();
    bool Vazia() const { return fila_.isEmpty() && emVoo_ == 0; }
    int EmVoo() const { return emVoo_; }

private:
    void Proximo();

    Envia envia_;
    QList<QByteArray> fila_; // waiting, oldest first
    int emVoo_ = 0;          // sent back through the server, not yet returned (one at most)
    bool segurando_ = false; // a window is opening
    bool lote_ = false;      // a key was passed and has not reached a window yet
};

}  // namespace TeclasAdiantadas
