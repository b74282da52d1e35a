#include "closing/FormFecCom.h"
#include "foundation/FormProd.h"
#include "foundation/Janelas.h"
#include "foundation/LoginSupport.h"
#include "foundation/Shared.h"
#include "platform/Dialogs.h"
#include "platform/Modal.h"
#include "service/FormBalcao.h"
#include "support/DbFixture.h"
#include "support/TestRegistry.h"

#include <QApplication>
#include <QDialog>
#include <QTabWidget>
#include <QTest>
#include <utility>

namespace {

// What a window manager adds around a window: borders and the title bar.
const QSize kMoldura(8, 32);

// A common touch till's screen, less a panel of 30 pixels.
QRect Area(const QSize& tela) { return QRect(QPoint(0, 0), tela - QSize(0, 30)); }

// Fits the window as the modal runner does, shows it and answers what is wrong: its
// frame leaves the screen, or its layout needs more room than it got (clipped fields).
QString Confere(QWidget& w, const QRect& area)
{
    w.hide();  // fitted as before it is first shown, with a window manager's frame
    // A maximised window gets the screen from the window manager; here it is sized as
    // any other, down to what its layout needs at the least.
    w.setWindowState(w.windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
    Modal::CabeNaTela(w, area);
    w.show();
    QCoreApplication::processEvents();
    const QString nome = w.metaObject()->className();
    // KESTROM_FOTOS=<folder> keeps a picture of each window, to look for clipped captions.
    if (const QString fotos = qEnvironmentVariable("KESTROM_FOTOS"); !fotos.isEmpty())
        w.grab().save(QStringLiteral("%1/%2-%3x%4.png").arg(fotos, nome).arg(area.width()).arg(area.height() + 30));
    const QRect moldura(w.pos(), w.size() + kMoldura);
    if (!area.contains(moldura))
        return QStringLiteral("%1: %2x%3 leaves the screen").arg(nome).arg(moldura.width()).arg(moldura.height());
    const QSize minimo = w.minimumSizeHint();
    if (minimo.width() > w.width() || minimo.height() > w.height())
        return QStringLiteral("%1: needs %2x%3, has %4x%5")
            .arg(nome)
            .arg(minimo.width())
            .arg(minimo.height())
            .arg(w.width())
            .arg(w.height());
    return {};
}

}  // namespace

// Every window fits a 1024x768 till (and so a 1366x768 one): the main windows in
// the states that grow them, and every window the menus' registry opens.
class TestGeometria : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        Entra("ANA", 8191, "S");
        Janelas::RegistraTodas();
    }

    void telaDeServico_data()
    {
        QTest::addColumn<QSize>("tela");
        QTest::addColumn<bool>("balcao");
        QTest::newRow("comandas at 1024x768") << QSize(1024, 768) << false;
        QTest::newRow("counter sale paying at 1024x768") << QSize(1024, 768) << true;
        QTest::newRow("comandas at 1366x768") << QSize(1366, 768) << false;
        QTest::newRow("counter sale paying at 1366x768") << QSize(1366, 768) << true;
    }
    void telaDeServico()
    {
        QFETCH(QSize, tela);
        QFETCH(bool, balcao);
        DB_FIXTURE(fx);
        Logon->Executa("update CONTCAIXA set CAIXA = 1");
        Dialogs::Script s;
        TFormBalcao f;
        f.show();  // the page it opens on is chosen when shown
        if (balcao) {
            f.PageControl1->setCurrentWidget(f.TabSheet2);
            f.SpeedButton34Click();  // F9: the payment panel
            QVERIFY(f.Panel6->isVisible());
        }
        const QString erro = Confere(f, Area(tela));
        QVERIFY2(erro.isEmpty(), qPrintable(erro));
        if (balcao) {
            // Back from paying: the item entry stands again and the window still fits.
            f.BitBtn4Click();
            QVERIFY(f.Panel6->isHidden());
            QVERIFY(f.TabSheet2->findChild<QWidget*>(QStringLiteral("Panel35"))->isVisible());
            const QString volta = Confere(f, Area(tela));
            QVERIFY2(volta.isEmpty(), qPrintable(volta));
        }
    }

    void fechamentoECadastro()
    {
        DB_FIXTURE(fx);
        Dialogs::Script s;
        Modal::Override o([](QDialog&) { return int(QDialog::Rejected); });  // the lookups they open
        TFormFecCom fecha;
        TFormProd prod;
        QStringList erros;
        for (QWidget* w : {static_cast<QWidget*>(&fecha), static_cast<QWidget*>(&prod)})
            if (const QString e = Confere(*w, Area(QSize(1024, 768))); !e.isEmpty())
                erros << e;
        QVERIFY2(erros.isEmpty(), qPrintable(erros.join('\n')));
    }

    // Each registered window that opens headless on a new database.
    void registradas()
    {
        DB_FIXTURE(fx);
        QStringList erros;
        int abertas = 0;
        for (const QString& classe : Janelas::Registradas()) {
            Dialogs::Script s;
            bool vista = false;  // the window itself, not the dialogs it opens
            Modal::Override o([&](QDialog& d) {
                if (!std::exchange(vista, true)) {
                    ++abertas;
                    if (const QString e = Confere(d, Area(QSize(1024, 768))); !e.isEmpty())
                        erros << classe + QStringLiteral(" -> ") + e;
                }
                return int(QDialog::Rejected);
            });
            Janelas::Abre(classe);
        }
        qInfo("%d windows opened", abertas);
        QVERIFY(abertas > 50);
        QVERIFY2(erros.isEmpty(), qPrintable(erros.join('\n')));
    }
};
KESTROM_DB_TEST(TestGeometria)

#include "TestGeometria.moc"
