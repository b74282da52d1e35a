#include "foundation/Janelas.h"
#include "platform/Modal.h"
#include "support/DbFixture.h"
#include "support/Janela.h"
#include "support/TestRegistry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QTest>

// A report window opens with its first field in focus, so that a period typed as
// soon as it shows lands in that field instead of on a button where Enter prints
// with empty fields.
class TestPrimeiroCampo : public QObject {
    Q_OBJECT
private slots:
    void focoNoPrimeiroCampo_data()
    {
        QTest::addColumn<QString>("classe");
        for (const char* c : {"TFormRelSaiABC", "TFormFicMov2", "TFormApura", "TFormListSang", "TFormRelVenGar",
                              "TFormVendGarcom", "TFormEstFor", "TFormEntrada", "TFormRelSai", "TFormEstMin",
                              "TFormBalMen", "TFormDeb", "TFormBalCli", "TFormBalCen", "TFormKitVend", "TFormListAber",
                              "TFormRelCou", "TFormFicCli", "TFormFecMes", "TFormRelCan", "TFormRelDesp"})
            QTest::newRow(c) << QString(c);
    }
    void focoNoPrimeiroCampo()
    {
        QFETCH(QString, classe);
        DB_FIXTURE(fx);
        Janelas::RegistraTodas();
        QString foco, depois;
        bool noPrimeiro = false;
        QWidget* primeiro = nullptr;
        Modal::Override o([&](QDialog& d) {
            // Shown on the screen as a user sees it, so that it takes the focus.
            d.hide();
            d.setAttribute(Qt::WA_DontShowOnScreen, false);
            if (!AtivaJanela(d))
                return int(QDialog::Rejected);
            // The first field in the window's own Tab order.
            for (QWidget* w = d.nextInFocusChain(); w && w != &d; w = w->nextInFocusChain()) {
                if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled() &&
                    !qobject_cast<QAbstractButton*>(w)) {
                    primeiro = w;
                    break;
                }
            }
            QWidget* f = QApplication::focusWidget();
            foco = f ? QString::fromLatin1(f->metaObject()->className()) + QLatin1Char(' ') + f->objectName()
                     : QStringLiteral("nenhum");
            noPrimeiro = f && f == primeiro;
            if (noPrimeiro) {
                if (auto* e = qobject_cast<QLineEdit*>(f)) {
                    e->selectAll();
                    QTest::keyClicks(f, QStringLiteral("1"));
                    depois = e->text();
                }
            }
            return int(QDialog::Rejected);
        });
        QVERIFY(Janelas::Abre(classe));
        QCOMPARE(o.calls, 1);
        QVERIFY2(primeiro, qPrintable(classe));
        QVERIFY2(noPrimeiro, qPrintable(classe + QStringLiteral(": ") + foco));
        if (!depois.isNull())
            QVERIFY2(depois.contains(QLatin1Char('1')), qPrintable(classe + QStringLiteral(": ") + depois));
    }
};

KESTROM_DB_TEST(TestPrimeiroCampo)
#include "TestPrimeiroCampo.moc"
