// Keys typed ahead of a window: held while it opens and replayed into it in order,
// on the application's side and as the X server sends them.
#include "platform/Modal.h"
#include "platform/TeclasAdiantadas.h"
#include "support/TestRegistry.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

#include <cstring>

namespace {

// A core key event as the server sends it: press or release, its key code, and the
// mark of an event sent by a client.
QByteArray Evento(int codigo, bool solta = false, bool sintetico = false)
{
    QByteArray e(32, '\0');
    e[0] = char((solta ? 3 : 2) | (sintetico ? 0x80 : 0));
    e[1] = char(codigo);
    return e;
}

int Codigo(const QByteArray& e) { return quint8(e[1]); }

// A window whose F9 opens a dialog with one field through the modal runner.
class Abridor : public QDialog {
public:
    QLineEdit* campo = new QLineEdit(this);
    QLineEdit* aberto = nullptr;
    Abridor()
    {
        auto* l = new QVBoxLayout(this);
        l->addWidget(campo);
    }

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        if (e->key() != Qt::Key_F9)
            return QDialog::keyPressEvent(e);
        QDialog d(this);
        auto* l = new QVBoxLayout(&d);
        auto* f = new QLineEdit(&d);
        l->addWidget(f);
        connect(f, &QLineEdit::returnPressed, &d, &QDialog::accept);
        aberto = f;
        Modal::Run(d);
        texto = f->text();
        aberto = nullptr;
    }

public:
    QString texto;
};

// Shown and active, as the window in front at the till.
bool Ativa(QWidget& janela)
{
    janela.show();
    QApplication::setActiveWindow(&janela);
    return QTest::qWaitForWindowActive(&janela);
}

void Posta(QWindow* w, Qt::Key k, const QString& t)
{
    QCoreApplication::postEvent(w, new QKeyEvent(QEvent::KeyPress, k, Qt::NoModifier, t));
    QCoreApplication::postEvent(w, new QKeyEvent(QEvent::KeyRelease, k, Qt::NoModifier, t));
}

}  // namespace

class TestTeclasX11 : public QObject {
    Q_OBJECT
private slots:
    // A burst read at once: the first key passes, the others go round the server one
    // at a time, each once the one before reached its window; a window opening
    // holds every key until it has the focus.
    void burstsAndOpenings()
    {
        QList<int> enviados;
        TeclasAdiantadas::FilaX11 f([&](const QByteArray& e) {
            enviados << Codigo(e);
            return true;
        });
        QVERIFY(!f.Chega(Evento(75)));        // F9 passes
        QVERIFY(f.Chega(Evento(75, true)));   // its release, read with it, waits
        QVERIFY(f.Chega(Evento(12)));         // "3" behind it
        // F9 opened a window: what is typed meanwhile waits for it too.
        f.Segura();
        QVERIFY(f.Chega(Evento(19)));         // "0"
        f.Entregues();
        QCOMPARE(enviados, QList<int>{});     // nothing sent while it opens
        f.Solta();                             // the window has the focus
        QCOMPARE(enviados, QList<int>{75});
        // Back one at a time, each once the one before was delivered.
        QVERIFY(!f.Chega(Evento(75, true, true)));
        QVERIFY(f.Chega(Evento(38)));          // a key typed now queues behind
        for (int esperado : {12, 19, 38}) {
            f.Entregues();
            QCOMPARE(enviados.last(), esperado);
            QVERIFY(!f.Chega(Evento(esperado, false, true)));
        }
        f.Entregues();
        QVERIFY(f.Vazia());
        // Keys typed one at a time pass straight on.
        QVERIFY(!f.Chega(Evento(56)));
        f.Entregues();
        QVERIFY(!f.Chega(Evento(56, true)));
        QCOMPARE(enviados, (QList<int>{75, 12, 19, 38}));
    }

    // The key typed before the opening key stays in the window it was typed in; the
    // keys after it reach the opened window's field once, in order.
    void heldAndReplayedIntoTheNewWindow()
    {
        Abridor a;
        QVERIFY(Ativa(a));
        a.campo->setFocus();
        QWindow* w = a.windowHandle();
        Posta(w, Qt::Key_7, "7");
        Posta(w, Qt::Key_F9, QString());
        Posta(w, Qt::Key_3, "3");
        Posta(w, Qt::Key_0, "0");
        Posta(w, Qt::Key_Return, "\r");
        Posta(w, Qt::Key_8, "8");
        QCoreApplication::processEvents();
        QTRY_VERIFY(!TeclasAdiantadas::Retendo() && !QApplication::activeModalWidget());
        QCOMPARE(a.texto, QString("30"));
        QCOMPARE(a.campo->text(), QString("78"));  // after the window closed: back here
    }

    // A field's exit step that takes longer than a window is given to take the
    // focus (a slow database on a busy till): the key typed after it still waits
    // for it, and then goes where the step left the focus.
    void aSlowStepKeepsTheKeysBehindIt()
    {
        Abridor a;
        auto* outro = new QLineEdit(&a);
        a.layout()->addWidget(outro);
        QVERIFY(Ativa(a));
        a.campo->setFocus();
        auto passo = TeclasAdiantadas::EsperaPasso(a.campo);
        Posta(a.windowHandle(), Qt::Key_7, "7");
        QTest::qWait(3500);
        QCOMPARE(a.campo->text(), QString());
        QVERIFY(TeclasAdiantadas::Retendo());
        outro->setFocus();
        passo.reset();
        QTRY_VERIFY(!TeclasAdiantadas::Retendo());
        QCOMPARE(outro->text(), QString("7"));
        QCOMPARE(a.campo->text(), QString());
    }

    // A question or a window that a field's exit step opens takes the keys typed
    // while it is in front, though the step waits on it: they never wait for the
    // step's end to be replayed into the field's window underneath.
    void aWindowTheStepOpensTakesItsKeys()
    {
        Abridor a;
        auto* outro = new QLineEdit(&a);
        a.layout()->addWidget(outro);
        QVERIFY(Ativa(a));
        outro->setFocus();
        QString resposta;
        bool feito = false;
        QTimer::singleShot(0, &a, [&] {
            auto passo = TeclasAdiantadas::EsperaPasso(a.campo);
            QMessageBox box(QMessageBox::Question, "Aviso", "Mesa não foi aberta, dejesa abrir?",
                            QMessageBox::Yes | QMessageBox::No, &a);
            auto* campo = new QLineEdit(&box);
            box.layout()->addWidget(campo);
            QTimer::singleShot(0, &box, [&] {
                // In front, and done opening: typed at it as a person types.
                QTRY_VERIFY(box.isActiveWindow());
                QTest::qWait(200);
                campo->setFocus();
                Posta(box.windowHandle(), Qt::Key_S, "s");
                Posta(box.windowHandle(), Qt::Key_Return, "\r");
            });
            TeclasAdiantadas::Executa(box, false);
            resposta = campo->text();
            feito = true;
        });
        QTRY_VERIFY(feito && !TeclasAdiantadas::Retendo());
        QCOMPARE(resposta, QString("s"));
        QCOMPARE(outro->text(), QString());  // nothing replayed underneath
    }

    // A button's letter clicks it a moment after the press: the keys typed at once
    // after Alt and the letter reach the window the click opens, never the window
    // under it.
    void keysAfterAButtonsLetterReachTheWindowItOpens()
    {
        Abridor a;
        auto* botao = new QPushButton("&Novo Pedido", &a);
        a.layout()->addWidget(botao);
        QString aberto;
        bool feito = false;
        connect(botao, &QPushButton::clicked, &a, [&] {
            QDialog d(&a);
            auto* l = new QVBoxLayout(&d);
            auto* f = new QLineEdit(&d);
            l->addWidget(f);
            connect(f, &QLineEdit::returnPressed, &d, &QDialog::accept);
            Modal::Run(d);
            aberto = f->text();
            feito = true;
        });
        QVERIFY(Ativa(a));
        a.campo->setFocus();
        QTest::keyClick(a.campo, Qt::Key_N, Qt::AltModifier);
        for (const QString c : {"9", "9", "8"})
            Posta(a.windowHandle(), Qt::Key(c.at(0).unicode()), c);
        Posta(a.windowHandle(), Qt::Key_Return, "\r");
        QTRY_VERIFY(feito && !TeclasAdiantadas::Retendo());
        QCOMPARE(aberto, QString("998"));
        QCOMPARE(a.campo->text(), QString());
    }

    // Keys held behind a step of a window when it closes. Closed by itself (or a
    // click), what was typed into it is dropped: it never lands on the window under
    // it (keys typed ahead into the window under it before it opened still go back
    // there: heldAndReplayedIntoTheNewWindow). Closed by a key, the keys typed after
    // that key were typed ahead of the window under it and reach it.
    void heldKeysOfAClosingWindow()
    {
        for (const bool porTecla : {false, true}) {
            Abridor a;
            QVERIFY(Ativa(a));
            a.campo->setFocus();
            bool feito = false;
            QTimer::singleShot(0, &a, [&] {
                QDialog d(&a);
                auto* l = new QVBoxLayout(&d);
                auto* f = new QLineEdit(&d);
                l->addWidget(f);
                connect(f, &QLineEdit::returnPressed, &d, &QDialog::accept);
                QTimer::singleShot(0, &d, [&] {
                    QTRY_VERIFY(d.isActiveWindow());
                    auto passo = TeclasAdiantadas::EsperaPasso(f);
                    if (porTecla) {
                        Posta(d.windowHandle(), Qt::Key_4, "4");
                        Posta(d.windowHandle(), Qt::Key_Return, "\r");
                    }
                    Posta(d.windowHandle(), Qt::Key_7, "7");
                    Posta(d.windowHandle(), Qt::Key_8, "8");
                    QTimer::singleShot(50, &d, [&d, passo, porTecla]() mutable {
                        if (!porTecla)
                            d.accept();  // the window closes first
                        passo.reset();
                    });
                });
                Modal::Run(d);
                QCOMPARE(f->text(), QString(porTecla ? "4" : ""));
                feito = true;
            });
            QTRY_VERIFY(feito && !TeclasAdiantadas::Retendo());
            QTest::qWait(100);
            QCOMPARE(a.campo->text(), QString(porTecla ? "78" : ""));
        }
    }

    // The X11 side: keys queued for a closed window are dropped; keys on their way
    // back to a window that took over stay.
    void x11LeftoversDropped()
    {
        QList<int> enviados;
        TeclasAdiantadas::FilaX11 f([&](const QByteArray& e) {
            enviados << Codigo(e);
            return true;
        });
        auto para = [](QByteArray e, quint32 janela) {
            std::memcpy(e.data() + 12, &janela, sizeof janela);
            return e;
        };
        QVERIFY(!f.Chega(para(Evento(36), 5)));       // Return passes: it closes window 5
        QVERIFY(f.Chega(para(Evento(10), 5)));        // "1" typed into window 5 behind it
        QVERIFY(f.Chega(para(Evento(11, false, true), 5)));  // ours, on its way back
        f.Descarta(5);
        f.Entregues();
        QCOMPARE(enviados, QList<int>{11});
        QVERIFY(!f.Chega(para(Evento(11, false, true), 9)));
        f.Entregues();
        QVERIFY(f.Vazia());
    }

    // Ours, back to a window that closed while it was on its way, goes again first,
    // ahead of the keys typed after it; with no window to take the keyboard the keys
    // wait for one.
    void x11SentAgainAfterAClosedWindow()
    {
        QList<int> enviados;
        bool janela = true;
        TeclasAdiantadas::FilaX11 f([&](const QByteArray& e) {
            if (!janela)
                return false;
            enviados << Codigo(e);
            return true;
        });
        QVERIFY(!f.Chega(Evento(65)));  // space passes: it closes a notice
        QVERIFY(f.Chega(Evento(10)));   // "1" behind it
        QVERIFY(f.Chega(Evento(11)));   // "2"
        f.Entregues();
        QCOMPARE(enviados, QList<int>{10});  // on its way to the notice
        f.Devolve(Evento(10, false, true));  // it came back there once it had closed
        QCOMPARE(enviados, (QList<int>{10, 10}));
        QVERIFY(!f.Chega(Evento(10, false, true)));
        janela = false;  // between two windows
        f.Entregues();
        QCOMPARE(enviados, (QList<int>{10, 10}));
        QVERIFY(!f.Vazia());
        janela = true;
        f.Solta();  // a window took the keyboard
        QCOMPARE(enviados, (QList<int>{10, 10, 11}));
    }
};
KESTROM_TEST(TestTeclasX11)

#include "TestTeclasAdiantadas.moc"
