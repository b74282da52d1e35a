// The select-on-entry rule on plain fields: whatever the window puts into a field
// is a preset, replaced by the first key, even when it equals what was typed there
// before; what the person typed since stays theirs.
#include "foundation/Cadastro.h"
#include "foundation/FormSetCom.h"
#include "foundation/Impressao.h"
#include "support/DbFixture.h"
#include "support/PrintCapture.h"
#include "support/TestRegistry.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A window with a field before and the field under test, shown and active.
struct Janela {
    QDialog d;
    QLineEdit* antes = new QLineEdit(&d);
    QLineEdit* campo = new QLineEdit(&d);
    explicit Janela(bool marcado)
    {
        auto* lay = new QVBoxLayout(&d);
        lay->addWidget(antes);
        lay->addWidget(campo);
        if (marcado)
            Cadastro::SelecionaAoEntrar(campo);
        d.show();
        QApplication::setActiveWindow(&d);
    }
    // Enters the field as a window's own step does (neither Tab nor a click).
    void Entra()
    {
        antes->setFocus(Qt::OtherFocusReason);
        campo->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
    }
};

}  // namespace

class TestRegraEntrada : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Cadastro::InstalaEntradaGeral(); }

    // The window puts back the text the person last typed ("1" over the preset "1"):
    // entered again, it is a preset and the first key replaces it.
    void presetIgualAoDigitado_data()
    {
        QTest::addColumn<bool>("marcado");  // SelecionaAoEntrar, or the rule every field gets
        QTest::addColumn<QString>("preset");
        QTest::addColumn<QString>("digitado");
        QTest::newRow("quantity, marked") << true << "1" << "1";
        QTest::newRow("quantity, any field") << false << "1" << "1";
        QTest::newRow("advance, any field") << false << "0" << "0";
        QTest::newRow("port, marked") << true << "LPT1" << "LPT1";
        QTest::newRow("another text typed") << true << "1" << "3";
    }
    void presetIgualAoDigitado()
    {
        QFETCH(bool, marcado);
        QFETCH(QString, preset);
        QFETCH(QString, digitado);
        Janela j(marcado);
        QVERIFY(QTest::qWaitForWindowActive(&j.d));
        j.campo->setText(preset);
        j.Entra();
        QCOMPARE(j.campo->selectedText(), preset);
        QTest::keyClicks(j.campo, digitado);
        QCOMPARE(j.campo->text(), digitado);
        // Left, and the window puts its preset back.
        j.antes->setFocus(Qt::OtherFocusReason);
        j.campo->setText(preset);
        j.Entra();
        QCOMPARE(j.campo->selectedText(), preset);
        QTest::keyClicks(j.campo, "2");
        QCOMPARE(j.campo->text(), QStringLiteral("2"));
    }

    // What the person typed stays as typed when the field is entered again and the
    // window put nothing there meanwhile.
    void digitadoFicaComoEsta()
    {
        Janela j(true);
        QVERIFY(QTest::qWaitForWindowActive(&j.d));
        j.campo->setText("1");
        j.Entra();
        QTest::keyClicks(j.campo, "12");
        j.Entra();
        QVERIFY(!j.campo->hasSelectedText());
        QTest::keyClicks(j.campo, "3");
        QCOMPARE(j.campo->text(), QStringLiteral("123"));
        // The cursor moved on purpose stays where the person put it.
        j.campo->setText("10");
        j.Entra();
        QTest::keyClick(j.campo, Qt::Key_End);
        QTest::keyClicks(j.campo, "5");
        QCOMPARE(j.campo->text(), QStringLiteral("105"));
    }

    // The window refills the field while it holds the focus: the next key replaces
    // the new preset. A window that rewrites the text as it is typed does not make
    // the person's own keys a preset.
    void refeitoComFoco()
    {
        Janela j(false);
        QVERIFY(QTest::qWaitForWindowActive(&j.d));
        j.Entra();
        QTest::keyClicks(j.campo, "5");
        j.campo->setText("1");
        QCOMPARE(j.campo->selectedText(), QStringLiteral("1"));
        QTest::keyClicks(j.campo, "2");
        QCOMPARE(j.campo->text(), QStringLiteral("2"));
        // The same text put back: nothing changes on screen, the next key still replaces it.
        j.campo->setText("2");
        QTest::keyClicks(j.campo, "3");
        QCOMPARE(j.campo->text(), QStringLiteral("3"));

        QObject::connect(j.campo, &QLineEdit::textEdited, j.campo, [&j](const QString& t) {
            j.campo->setText(QString(t).replace(u'.', u','));
        });
        j.campo->clear();
        QTest::keyClicks(j.campo, "12.5");
        QCOMPARE(j.campo->text(), QStringLiteral("12,5"));
    }

    // The comanda set-up's port fields: "LPT1" is replaced by the name typed after
    // entering the field, the first time and each time the window put it back.
    void portasDoSetup_data()
    {
        QTest::addColumn<bool>("clique");
        QTest::newRow("a click at its end") << true;
        QTest::newRow("the window's own focus") << false;
    }
    void portasDoSetup()
    {
        QFETCH(bool, clique);
        RootFixture root;
        PrintCapture cap;
        TFormSetCom f;
        f.show();
        QApplication::setActiveWindow(&f);
        QVERIFY(QTest::qWaitForWindowActive(&f));
        for (const auto& [caixa, porta] : f.Portas()) {
            caixa->setEditText(kInformaPorta);
            f.Timer1Timer();
            for (const QString& nome : {QStringLiteral("CONF.TXT"), QStringLiteral("LPT1"), QStringLiteral("COM2")}) {
                QCOMPARE(porta->text(), QStringLiteral("LPT1"));
                f.BitBtn1->setFocus(Qt::OtherFocusReason);
                if (clique)
                    QTest::mouseClick(porta, Qt::LeftButton, {}, QPoint(porta->width() - 3, porta->height() / 2));
                else
                    porta->setFocus(Qt::OtherFocusReason);
                QCoreApplication::processEvents();
                QCOMPARE(QApplication::focusWidget(), porta);
                QTest::keyClicks(porta, nome);
                QCOMPARE(porta->text(), nome);
                f.BitBtn1->setFocus(Qt::OtherFocusReason);
                porta->setText(QStringLiteral("LPT1"));  // as the window shows it again
            }
        }
    }
};
KESTROM_TEST(TestRegraEntrada)

#include "TestRegraEntrada.moc"
