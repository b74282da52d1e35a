/*
 * Drives the service screen's delivery page against a seeded database, with every window
 * registered once for the whole test case. It runs three actions in turn: deleting a chosen order,
 * trying to delete one that another connection already removed, and clearing all remaining orders.
 * A supervisor answer for CHEFE is set up before the three actions, and the test expects it to be
 * asked once for each. Each action runs under its own dialog script, so the texts, notices and
 * questions each one raises are checked separately.
 */
#include "DeliveryTeste.h"
#include "foundation/Janelas.h"
#include "foundation/LoginSupport.h"
#include "platform/Dialogs.h"
#include "service/FormBalcaoInterno.h"
#include "support/DbFixture.h"
#include "support/TestRegistry.h"

#include <QTableWidget>
#include <QTest>

// The service screen's delivery page deletes orders by the delivery folder's rules,
// which delivery hands it when its windows are registered.
class TestPaginaDelivery : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Janelas::RegistraTodas(); }

    void excluiELimpa()
    {
        DB_FIXTURE(fx);
        SemeiaDelivery();
        InsereUsuario(*Logon, "CHEFE", "1", "N", 16);
        const qint64 a = CriaPedido(*Logon);
        const qint64 b = CriaPedido(*Logon);
        CriaPedido(*Logon);  // left for the clean-up
        LancaItemDelivery(ItemDe(a, "000301", "REFRI", "1", "5"), *Logon);
        // Reads one count through the shared connection; the optional list fills the query's ?
        // placeholders.
        const auto conta = [](const QString& sql, const QVariantList& v = {}) { return Logon->Valor(sql, v).toInt(); };
        QCOMPARE(conta("select count(*) from MESA where MESA = ?", {MesaPedido(a)}), 1);
        PaginaDelivery pg;
        // Re-reads the grid before looking for the order, so the rows reflect the database at that
        // moment. The compare checks that the page's own selection matches the order, not just the
        // grid cursor.
        const auto escolhe = [&](qint64 pedido) {
            pg.Reseleciona();
            for (int r = 0; r < pg.DBGrid6->rowCount(); ++r)
                if (pg.DBGrid6->item(r, 0)->text() == QString::number(pedido))
                    pg.DBGrid6->setCurrentCell(r, 0);
            QCOMPARE(pg.Selecionado(), QString::number(pedido));
        };
        SupervisorResponde chefe("CHEFE", "1");
        {
            // The selected order goes with its items; the others stay.
            Dialogs::Script script;
            escolhe(a);
            pg.SpeedButton42Click();
            QCOMPARE(script.Texts(), QStringList());
            QCOMPARE(conta("select count(*) from DELIPED where ID = ?", {a}), 0);
            QCOMPARE(conta("select count(*) from MESA where MESA = ?", {MesaPedido(a)}), 0);
            QCOMPARE(conta("select count(*) from DELIPED"), 2);
        }
        {
            // Deleted by another terminal after the list was read: told so.
            Dialogs::Script script;
            escolhe(b);
            // Removing b after it was selected but before the button is pressed makes the page act
            // on a selection that is out of date.
            QVERIFY(ExcluiPedido(b, *Logon));
            pg.SpeedButton42Click();
            QCOMPARE(script.Notices(), QStringList{MensagemPedidoSumiu(b)});
        }
        {
            Dialogs::Script script;
            script.Answer(true);
            pg.SpeedButton44Click();
            QCOMPARE(script.Questions(), QStringList{"Limpar Arquivos Delivery ?"});
            QCOMPARE(conta("select count(*) from DELIPED"), 0);
            QCOMPARE(pg.DBGrid6->rowCount(), 0);
        }
        // One supervisor check for each of the three actions: the delete, the attempted delete and
        // the clean-up.
        QCOMPARE(chefe.Vezes(), 3);
    }
};

KESTROM_DB_TEST(TestPaginaDelivery)
#include "TestPaginaDelivery.moc"
