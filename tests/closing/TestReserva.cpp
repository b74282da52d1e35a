/*
 * Tests how reservations are stored and how the reservation window behaves, each test starting
 * from a fresh database fixture. Linha reads a reservation back as formatted date, table and
 * customer, so every check compares what is really in the table rather than what the form shows.
 * One data-driven pair checks how ConfirmaReserva normalises its input, another test draws ids
 * from two terminals at once, and the window test drives the real dialog through Modal::Override
 * in place of a user.
 */
#include "closing/FormReserva.h"
#include "foundation/Janelas.h"
#include "foundation/Logon.h"
#include "foundation/PtBr.h"
#include "platform/Modal.h"
#include "platform/Relogio.h"
#include "support/DbFixture.h"
#include "support/TestRegistry.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {
// Gives an empty list when no row has this id, which is how the tests detect a deleted
// reservation.
QStringList Linha(qint64 id)
{
    QSqlQuery& q = Logon->ExecutaSql("pesquisa", "select data, mesa, cliente from reserva where id = ?", {id}, "open");
    if (!q.next())
        return {};
    return {PtBr::FormatDate(q.value(0).toDate()), q.value(1).toString(), q.value(2).toString()};
}
}  // namespace

class TestReserva : public QObject {
    Q_OBJECT
private slots:
    void confirmaStoresTableAndCustomer_data()
    {
        QTest::addColumn<QString>("mesa");
        QTest::addColumn<QString>("cliente");
        QTest::addColumn<QStringList>("gravado");
        QTest::addColumn<int>("linhas");
        const QString d = PtBr::FormatDate(QDate(2024, 3, 5));
        // A numeric table is padded to six digits ("5" becomes "000005") and the customer is
        // upper-cased, accents included.
        QTest::newRow("table number") << "5" << "joão" << QStringList{d, "000005", "JOÃO"} << 1;
        QTest::newRow("table name trimmed, upper case") << " varanda 2 " << "ana" << QStringList{d, "VARANDA 2", "ANA"} << 1;
        // Thirty-one letters is over the limit, so ConfirmaReserva reports 0 rows and the row
        // keeps its empty table and customer.
        QTest::newRow("customer too long: nothing written")
            << "5" << QString(31, 'A') << QStringList{d, "", ""} << 0;
    }
    void confirmaStoresTableAndCustomer()
    {
        QFETCH(QString, mesa);
        QFETCH(QString, cliente);
        QFETCH(QStringList, gravado);
        QFETCH(int, linhas);
        DB_FIXTURE(fx);
        const qint64 id = NovaReserva(QDate(2024, 3, 5), *Logon);
        // A reservation that was just made holds only its date, with an empty table and customer.
        QCOMPARE(Linha(id), (QStringList{gravado[0], "", ""}));
        QCOMPARE(ConfirmaReserva(id, mesa, cliente, *Logon), linhas);
        QCOMPARE(Linha(id), gravado);
    }

    void twoTerminalsEachFindTheirOwn()
    {
        // The first terminal's insert is still uncommitted when the second one draws
        // and commits its own: each must come back with its own row.
        DB_FIXTURE(fx);
        auto outro = fx.OutroTerminal();
        QVERIFY(outro);
        qint64 a = 0;
        {
            Transacao tr(*Logon);
            a = NovaReserva(QDate(2024, 3, 5), *Logon);
            const qint64 b = NovaReserva(QDate(2024, 3, 6), *outro);
            QVERIFY(a != b);
            // GeraId with 0 must give back b, so the number drawn on the other connection is
            // already visible here while this transaction is still open.
            QCOMPARE(Logon->GeraId("RESERVA", 0), b);
            tr.Commit();
            QCOMPARE(Linha(b).value(0), PtBr::FormatDate(QDate(2024, 3, 6)));
        }
        // Checked after the scope ends, to show that leaving the block after Commit keeps the
        // first terminal's row.
        QCOMPARE(Linha(a).value(0), PtBr::FormatDate(QDate(2024, 3, 5)));
        QCOMPARE(LeReservas(*Logon).size(), 2);
    }

    void window()
    {
        // Freezes the clock so that Relogio::Hoje() in the checks is the same day the form stamps,
        // even if the test runs across midnight.
        const Relogio::Fixo relogio(Relogio::Agora());
        DB_FIXTURE(fx);
        const qint64 antiga = NovaReserva(QDate(2024, 3, 5), *Logon);
        ConfirmaReserva(antiga, "9", "MARIA", *Logon);
        Janelas::RegistraTodas();
        // The callback runs in place of the modal loop, drives the dialog and returns its result;
        // o.calls counts how many dialogs were opened.
        Modal::Override o([&](QDialog& d) {
            auto& f = dynamic_cast<TFormReserva&>(d);
            // QCOMPARE and QVERIFY leave their function with a plain return when they fail, so
            // they sit in a void lambda while the outer callback still returns an int.
            [&] {
                QCOMPARE(f.windowTitle(), QString(".; Reserva de Mesas :."));
                QCOMPARE(f.DBGrid1->rowCount(), 1);
                QCOMPARE(f.DBEdit3->text(), QString("MARIA"));

                // A new reservation: today, no table or customer, the current row.
                f.BitBtn1->click();
                QCOMPARE(f.DBGrid1->rowCount(), 2);
                const qint64 nova = f.IdAtual();
                QVERIFY(nova != antiga);
                QCOMPARE(f.DBEdit1->text(), PtBr::FormatDate(Relogio::Hoje()));
                QCOMPARE(f.DBEdit2->text(), QString());
                QVERIFY(f.DBEdit1->isReadOnly());  // the date is the day it was made

                QTest::keyClicks(f.DBEdit2, "5");
                QTest::keyClicks(f.DBEdit3, "pedro");
                f.BitBtn4->click();
                QCOMPARE(Linha(nova), (QStringList{PtBr::FormatDate(Relogio::Hoje()), "000005", "PEDRO"}));
                QCOMPARE(f.IdAtual(), nova);
                // Column 1 of the grid is the table, and the current row stays on the reservation
                // that was just confirmed.
                QCOMPARE(f.DBGrid1->item(f.DBGrid1->currentRow(), 1)->text(), QString("000005"));

                // Delete at once: the list no longer shows it, the other stays.
                f.BitBtn3->click();
                QCOMPARE(f.DBGrid1->rowCount(), 1);
                QCOMPARE(Linha(nova), QStringList());
                QCOMPARE(Linha(antiga).value(2), QString("MARIA"));
                // The second delete removes the last remaining row, so the form has no current id
                // and IdAtual reports 0.
                f.BitBtn3->click();
                QCOMPARE(f.DBGrid1->rowCount(), 0);
                QCOMPARE(f.IdAtual(), qint64(0));
                f.BitBtn4->click();  // confirming an empty list writes nothing
                QCOMPARE(LeReservas(*Logon).size(), 0);
                f.BitBtn5->click();
            }();
            return f.result();
        });
        // The window is looked up by its class name among those registered by RegistraTodas.
        QVERIFY(Janelas::Abre("TFormReserva"));
        QCOMPARE(o.calls, 1);
    }
};
KESTROM_DB_TEST(TestReserva)

#include "TestReserva.moc"
