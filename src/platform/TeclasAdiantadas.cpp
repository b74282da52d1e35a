#include "platform/TeclasAdiantadas.h"

#include <QAbstractButton>
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QHash>
#include <QKeyEvent>
#include <QLibrary>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <cstring>
#include <optional>

namespace TeclasAdiantadas {

// ---- X11 ------------------------------------------------------------------------

namespace {
bool Sintetico(const QByteArray& e) { return !e.isEmpty() && (quint8(e[0]) & 0x80); }
}  // namespace

bool FilaX11::Chega(const QByteArray& evento)
{
    if (Sintetico(evento) && emVoo_ > 0) {
        // Ours came back: the oldest key waiting. It passes unless a window is
        // opening or the key passed before it has not reached its window yet.
        emVoo_ = 0;
        if (segurando_ || lote_) {
            fila_.prepend(evento);
            return true;
        }
        lote_ = true;
        return false;
    }
    // While a window opens every key waits for it; a key arriving before the one
    // passed last reached its window (a burst, read at once) goes round the server
    // after it, so that the one passed is handled, and opens what it opens, first.
    if (segurando_ || lote_ || emVoo_ > 0 || !fila_.isEmpty()) {
        fila_.append(evento);
        Proximo();
        return true;
    }
    lote_ = true;
    return false;
}

void FilaX11::Devolve(const QByteArray& evento)
{
    emVoo_ = 0;
    fila_.prepend(evento);
    Proximo();
}

void FilaX11::Descarta(quint32 janela)
{
    fila_.removeIf([janela](const QByteArray& e) {
        quint32 destino = 0;
        std::memcpy(&destino, e.constData() + 12, sizeof destino);  // the event's window
        return !Sintetico(e) && destino == janela;
    });
}

void FilaX11::Solta()
{
    segurando_ = false;
    Proximo();
}

void FilaX11::Entregues()
{
    lote_ = false;
    Proximo();
}

// One key at a time round the server, in order.
void FilaX11::Proximo()
{
    if (segurando_ || lote_ || emVoo_ > 0 || fila_.isEmpty())
        return;
    if (!envia_(fila_.first()))
        return;  // the next window to take the keyboard comes back here
    fila_.removeFirst();
    emVoo_ = 1;
}

// ---- The application's part -----------------------------------------------------

namespace {

constexpr int kLimiteMs = 3000;  // then a window late to take the keyboard is asked to take it
constexpr int kCliqueMs = 2000;  // a button's letter that never clicks frees the keys
constexpr int kVigiaMs = 5000;  // how long the keyboard is watched after a window opens or closes
const QEvent::Type kEntregues = QEvent::Type(QEvent::User + 0x7a1);

struct Tecla {
    QEvent::Type tipo;
    int key;
    Qt::KeyboardModifiers mods;
    QString texto;
    bool repete;
    quint16 conta;
    quint32 scan, virt, nativos;
    QPointer<QWidget> janela;  // the window it was typed into

    static Tecla De(const QKeyEvent& e, QWidget* janela)
    {
        return {e.type(), e.key(), e.modifiers(), e.text(), e.isAutoRepeat(), quint16(e.count()),
                e.nativeScanCode(), e.nativeVirtualKey(), e.nativeModifiers(), janela};
    }
};

using SendFn = unsigned (*)(xcb_connection_t*, quint8, quint32, quint32, const char*);
using FlushFn = int (*)(xcb_connection_t*);

class Fila : public QObject, public QAbstractNativeEventFilter {
public:
    static Fila& Uma()
    {
        static QPointer<Fila> f;
        if (!f)
            f = new Fila;
        return *f;
    }

    bool Retendo() const { return !abrindo_.isEmpty() || !passos_.isEmpty(); }
    bool TemTeclas() const { return !teclas_.isEmpty() || (x11_ && !x11_->Vazia()); }

    int Executa(QDialog& janela, bool descartaSobras)
    {
        Instala();
        abrindo_.append(&janela);
        if (x11_)
            x11_->Segura();
        pediuAtivar_ = false;
        limite_.start();
        const QPointer<QDialog> guarda(&janela);
        const QPointer<QWidget> anterior(QApplication::activeWindow());
        Demora();
        if (!guarda)
            return QDialog::Rejected;
        Agenda();  // already active when it opens: released in its first turn
        VigiaTeclado(&janela);
        const int r = janela.exec();
        abrindo_.removeIf([&](const QPointer<QWidget>& w) { return !w || w == guarda; });
        // Closed by a key (or by the step a key set going): the keys still waiting were
        // typed after that key, ahead of the window under it, and go on there.
        const bool porTecla = guarda && ultimaTecla_ == guarda;
        if (descartaSobras && guarda && !porTecla) {
            // Typed into the window and not taken before it closed (by a click, or by
            // itself): dropped, never replayed into the window under it (where a key
            // may open a stored record).
            teclas_.removeIf([&](const Tecla& t) { return t.janela == guarda; });
            if (x11_ && janela.windowHandle())
                x11_->Descarta(quint32(janela.windowHandle()->winId()));
        }
        // The window under it takes the keyboard back (without a window manager
        // nothing else gives it back), and with it the keys still waiting.
        QWidget* sob = EmFrente(anterior);  // the modal window it was over
        if (!QApplication::activeWindow() && sob)
            sob->activateWindow();
        VigiaTeclado(sob);
        // Closed before it took the focus: what was held goes where the focus is now.
        Agenda();
        return r;
    }

    // The modal window in front, else `senao`; none that is not on screen.
    static QWidget* EmFrente(QWidget* senao)
    {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible())
            w = senao;
        return w && w->isVisible() ? w : nullptr;
    }

    // Without a window manager nobody hands the keyboard on as windows open and
    // close: once a window is gone the server gives it to the screen's root (the
    // application hears it a moment later), and a window opening meanwhile may
    // never get it. For a while after a window opens or closes, whenever no window
    // of ours has the keyboard, the window in front (else `volta`) takes it.
    void VigiaTeclado(QWidget* volta)
    {
        auto* vigia = new QObject(this);
        const QPointer<QWidget> alvo(volta);
        const auto retoma = [alvo] {
            if (QGuiApplication::focusWindow())
                return;
            if (QWidget* w = EmFrente(alvo))
                w->activateWindow();
        };
        connect(qApp, &QGuiApplication::focusWindowChanged, vigia, retoma);
        QTimer::singleShot(0, vigia, retoma);  // once the event loop runs (the window shown)
        QTimer::singleShot(kVigiaMs, vigia, &QObject::deleteLater);
    }

    std::shared_ptr<void> EsperaPasso(QWidget* janela)
    {
        Instala();
        const quint64 id = ++ultimoPasso_;
        passos_.insert(id, QPointer<QWidget>(janela ? janela->window() : nullptr));
        return std::shared_ptr<void>(nullptr, [id](void*) {
            Fila& f = Uma();
            if (f.passos_.remove(id) > 0)
                f.Agenda();
        });
    }

    // A button's letter (Alt+N) clicks it only after its pressed look has shown for
    // a moment, and the keys typed meanwhile would reach the window under the one
    // the click opens: they wait for the click, as for a field's exit step.
    void EsperaClique(QAbstractButton* botao)
    {
        auto espera = std::make_shared<std::shared_ptr<void>>(EsperaPasso(botao));
        auto solta = [espera] { espera->reset(); };
        auto* contexto = new QObject(botao);
        connect(botao, &QAbstractButton::clicked, contexto, [solta, contexto] {
            solta();
            contexto->deleteLater();
        });
        // A click that never comes (the button disabled meanwhile) holds nothing for good.
        QTimer::singleShot(kCliqueMs, contexto, [solta, contexto] {
            solta();
            contexto->deleteLater();
        });
        connect(contexto, &QObject::destroyed, [solta] { solta(); });
    }

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override
    {
        switch (ev->type()) {
        case QEvent::WindowActivate:
            pediuAtivar_ = false;
            if (!abrindo_.isEmpty() || !teclas_.isEmpty() || (x11_ && !x11_->Vazia()))
                Agenda();
            return false;
        case QEvent::Shortcut:
            if (auto* botao = qobject_cast<QAbstractButton*>(obj))
                EsperaClique(botao);
            return false;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
            ultimaTecla_ = nullptr;
            return false;
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
            break;
        default:
            return false;
        }
        const bool daJanela = obj->isWindowType();  // as the window system delivers it
        if (ev == enviando_ || (!daJanela && ev == passou_)) {
            if (auto* w = qobject_cast<QWidget*>(obj))  // reaching its field
                ultimaTecla_ = w->window();
            return false;
        }
        if (daJanela && ev->type() != QEvent::ShortcutOverride && !Segura(obj, daJanela))
            adiantadas_.remove(Marca(*static_cast<QKeyEvent*>(ev)));  // delivered
        if (daJanela && ev->spontaneous() && x11_)
            x11_->Entregues();
        if (!Segura(obj, daJanela)) {
            if (daJanela)
                passou_ = ev;  // on its way to the focused widget
            return false;
        }
        if (ev->type() == QEvent::ShortcutOverride) {
            ev->accept();  // no shortcut acts now: the press itself is held
            return true;
        }
        // The window it was typed into; none for a key typed ahead of the window the
        // server sent it back to (it is never that window's leftover).
        QWidget* janela = nullptr;
        if (daJanela && !adiantadas_.remove(Marca(*static_cast<QKeyEvent*>(ev))))
            janela = JanelaDe(obj);
        else if (auto* w = qobject_cast<QWidget*>(obj))
            janela = w->window();
        teclas_.append(Tecla::De(*static_cast<QKeyEvent*>(ev), janela));
        // It may go at once: held only behind older keys that a window the step
        // opened takes now.
        Agenda();
        return true;
    }

    bool event(QEvent* e) override
    {
        if (e->type() == kEntregues) {
            marcado_ = false;
            if (x11_)
                x11_->Entregues();
            return true;
        }
        return QObject::event(e);
    }

    bool nativeEventFilter(const QByteArray& tipo, void* mensagem, qintptr*) override
    {
        if (!x11_ || tipo != QByteArrayLiteral("xcb_generic_event_t") || !mensagem)
            return false;
        const auto* bytes = static_cast<const char*>(mensagem);
        const quint8 t = quint8(bytes[0]) & 0x7f;
        if (t != 2 && t != 3)  // XCB_KEY_PRESS, XCB_KEY_RELEASE
            return false;
        if ((quint8(bytes[0]) & 0x80) && x11_->EmVoo() > 0) {
            // Ours, back to a window that lost the keyboard meanwhile (a notice closed
            // by the key before it): the platform would drop it there.
            quint32 destino = 0;
            std::memcpy(&destino, bytes + 12, sizeof destino);  // the event's window
            const QWindow* agora = DestinoX11();
            if (!agora || quint32(agora->winId()) != destino) {
                x11_->Devolve(QByteArray(bytes, 32));
                return true;
            }
        }
        if (x11_->Chega(QByteArray(bytes, 32)))
            return true;
        if (quint8(bytes[0]) & 0x80) {
            // Ours, back from the server: typed ahead of the window it now reaches.
            if (adiantadas_.size() > 512)
                adiantadas_.clear();
            adiantadas_.insert(Marca(bytes));
        }
        if (!marcado_) {
            marcado_ = true;
            QCoreApplication::postEvent(this, new QEvent(kEntregues));
        }
        return false;
    }

private:
    Fila() : QObject(qApp)
    {
        limite_.setSingleShot(true);
        limite_.setInterval(kLimiteMs);
        connect(&limite_, &QTimer::timeout, this, [this] {
            // A window on screen that has not taken the keyboard yet (a loaded
            // machine, a window manager late to map it) keeps the keys, however long
            // it takes: typed into a window before it is active, a key that moves its
            // focus would not run the left field's exit step (a new order stored
            // without its phone). It is asked once to take the keyboard. A window
            // that never came on screen holds nothing: what waited goes to the window
            // that has the keyboard. A step always ends, however long it takes, so
            // the keys typed after it keep waiting.
            abrindo_.removeIf([](const QPointer<QWidget>& w) { return !w || !w->isVisible(); });
            QWidget* espera = !abrindo_.isEmpty() ? abrindo_.last().data() : nullptr;
            if (!espera && !teclas_.isEmpty())
                if (QWidget* alvo = Alvo())
                    espera = alvo->window();
            if (espera && !espera->isActiveWindow() && !pediuAtivar_) {
                pediuAtivar_ = true;
                espera->activateWindow();
            }
            if (!Alvo() && passos_.isEmpty() && !teclas_.isEmpty()) {
                teclas_.clear();  // no window of the program takes them: refused aloud
                QApplication::beep();
            }
            Agenda();
        });
        PreparaX11();
    }

    void Instala()
    {
        // The first filter to see a key: reinstalled ahead of the windows' own.
        qApp->removeEventFilter(this);
        qApp->installEventFilter(this);
    }

    // Whether a key reaching `obj` waits. While a window opens: every key the window
    // system delivers, and keys sent to a widget outside the opening window (they
    // would reach a window under it). Otherwise the keys the window system delivers
    // while older keys wait to be replayed (they keep their order), or to a window
    // whose step is pending. A question or a window that a step opens is another
    // window: it takes its keys while the step waits on it.
    bool Segura(QObject* obj, bool daJanela) const
    {
        if (!abrindo_.isEmpty()) {
            if (daJanela)
                return true;
            const auto* w = qobject_cast<QWidget*>(obj);
            const QWidget* topo = abrindo_.last();
            return !w || !topo || w->window() != topo;
        }
        if (!daJanela)
            return false;
        return !teclas_.isEmpty() || PassoPendente(JanelaDe(obj));
    }

    // A step pending for `janela` (for any window when the window is unknown).
    bool PassoPendente(const QWidget* janela) const
    {
        if (!janela)
            return !passos_.isEmpty();
        for (const QPointer<QWidget>& w : std::as_const(passos_))
            if (w && w == janela)
                return true;
        return false;
    }

    // The top-level widget of a window the window system delivers keys to.
    static QWidget* JanelaDe(QObject* obj)
    {
        const auto* janela = qobject_cast<QWindow*>(obj);
        if (!janela)
            return nullptr;
        const auto topos = QApplication::topLevelWidgets();
        for (QWidget* w : topos)
            if (w->windowHandle() == janela)
                return w;
        return nullptr;
    }

    void Agenda()
    {
        if (agendado_)
            return;
        agendado_ = true;
        QMetaObject::invokeMethod(this, [this] { Continua(); }, Qt::QueuedConnection);
    }

    // One held key per turn of the event loop, so that what each key sets going (a
    // field's exit step, a window opening) happens before the next one is read.
    void Continua()
    {
        agendado_ = false;
        if (!abrindo_.isEmpty()) {
            QWidget* topo = abrindo_.last();
            if (!topo || !topo->isVisible() || QApplication::activeWindow() != topo)
                return;  // its activation comes back here
            abrindo_.clear();  // the newest window has the keyboard: the rest is its
        }
        // Nothing opening: the keys held at the server go on to the window that has
        // the keyboard, behind those held here (a window a step opened takes them
        // while the step waits on it).
        if (x11_)
            x11_->Solta();
        if (teclas_.isEmpty()) {
            if (passos_.isEmpty())
                limite_.stop();
            return;  // the step's end comes back here
        }
        QWidget* alvo = Alvo();
        if (!alvo) {
            if (!limite_.isActive())
                limite_.start();
            return;  // a window closed and the next is not active yet: its activation comes back here
        }
        // A window not active yet (the one under a window that just closed, or one
        // the window manager has not shown yet): a field it moves the focus from
        // would not be told it was left, and its exit step would not run. The key
        // waits for its activation (the time limit asks for it once).
        if (!alvo->window()->isActiveWindow()) {
            if (!limite_.isActive() && !pediuAtivar_)
                limite_.start();
            return;  // its activation comes back here
        }
        // A step of that window still running: the key waits for it (a window the
        // step opened is another window, and takes its keys).
        if (PassoPendente(alvo->window()))
            return;  // the step's end comes back here
        const Tecla t = teclas_.takeFirst();
        QKeyEvent e(t.tipo, t.key, t.mods, t.scan, t.virt, t.nativos, t.texto, t.repete, t.conta);
        const QEvent* antes = std::exchange(enviando_, &e);
        QCoreApplication::sendEvent(alvo, &e);
        enviando_ = antes;
        Agenda();
    }

    // The focused field of the window on top (a modal window even before it is
    // active); none while no window of the program is active.
    static QWidget* Alvo()
    {
        QWidget* janela = QApplication::activeModalWidget();
        if (!janela)
            janela = QApplication::activeWindow();
        if (!janela)
            return nullptr;
        QWidget* foco = QApplication::focusWidget();
        if (foco && foco->window() == janela)
            return foco;
        return janela->focusWidget() ? janela->focusWidget() : janela;
    }

    void PreparaX11()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            return;
        auto* x = qApp->nativeInterface<QNativeInterface::QX11Application>();
        QLibrary xcb(QStringLiteral("xcb"), 1);
        conexao_ = x ? x->connection() : nullptr;
        send_ = reinterpret_cast<SendFn>(xcb.resolve("xcb_send_event"));
        flush_ = reinterpret_cast<FlushFn>(xcb.resolve("xcb_flush"));
        if (!conexao_ || !send_ || !flush_)
            return;
        x11_.emplace([this](const QByteArray& e) { return ReenviaX11(e); });
        qApp->installNativeEventFilter(this);
    }

    // The window a key sent back through the server goes to: the one that has the
    // keyboard. None between two windows: a key sent to a window not active yet would
    // move its focus without the left field's exit step; it waits for the activation.
    static QWindow* DestinoX11() { return QGuiApplication::focusWindow(); }

    // Back through the server to one of our windows: it comes to the window that
    // has the keyboard then, with the keyboard's translation of the time it was typed.
    bool ReenviaX11(QByteArray e)
    {
        QWindow* w = DestinoX11();
        if (!w)
            return false;
        const quint32 destino = quint32(w->winId());
        std::memcpy(e.data() + 12, &destino, sizeof destino);  // the event's window
        send_(conexao_, 0, destino, 0, e.constData());
        flush_(conexao_);
        return true;
    }

    // A key as the server stamped it: its time and key code.
    using MarcaTecla = QPair<quint32, quint32>;
    static MarcaTecla Marca(const char* evento)
    {
        quint32 hora = 0;
        std::memcpy(&hora, evento + 4, sizeof hora);
        return {hora, quint8(evento[1])};
    }
    static MarcaTecla Marca(const QKeyEvent& e) { return {quint32(e.timestamp()), e.nativeScanCode()}; }

    QPointer<QWidget> ultimaTecla_;  // the window the last key reached; none after a click
    QSet<MarcaTecla> adiantadas_;  // keys we sent back through the server, not yet delivered
    QList<QPointer<QWidget>> abrindo_;
    QHash<quint64, QPointer<QWidget>> passos_;  // steps running or set going, by the window they belong to
    quint64 ultimoPasso_ = 0;
    QList<Tecla> teclas_;
    const QEvent* enviando_ = nullptr;
    const QEvent* passou_ = nullptr;
    bool agendado_ = false;
    bool pediuAtivar_ = false;  // the time limit asked a late window to take the keyboard
    bool marcado_ = false;
    QTimer limite_;
    std::optional<FilaX11> x11_;
    xcb_connection_t* conexao_ = nullptr;
    SendFn send_ = nullptr;
    FlushFn flush_ = nullptr;
};

}  // namespace

void Instala() { Fila::Uma(); }

int Executa(QDialog& janela, bool descartaSobras) { return Fila::Uma().Executa(janela, descartaSobras); }

std::shared_ptr<void> EsperaPasso(QWidget* janela) { return Fila::Uma().EsperaPasso(janela); }

void Passo(QWidget* janela, const std::function<void()>& passo)
{
    const auto espera = EsperaPasso(janela);
    Demora();
    passo();
}

namespace {
int demoraMs = 0;
}

void DefineDemora(int ms) { demoraMs = ms; }

void Demora()
{
    if (demoraMs <= 0)
        return;
    QEventLoop laco;
    QTimer::singleShot(demoraMs, &laco, &QEventLoop::quit);
    laco.exec();
}

bool Retendo() { return Fila::Uma().Retendo() || Fila::Uma().TemTeclas(); }

}  // namespace TeclasAdiantadas
