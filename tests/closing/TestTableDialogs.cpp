/*
 * Tests the table helpers and table windows of the closing screens against a test database. The
 * covered pieces are the parsing of a typed table into its stored code and people count, the
 * text-and-price prompt, the people-per-table window, the customer card and the open-tables
 * report. Rows are seeded into cabmesa with AbreMesa and read back with Clientes. Windows are
 * driven through Modal::Override, whose callback gets the dialog when it is run modally and whose
 * return value becomes the result, while Dialogs::Script collects the notices raised.
 * Janelas::RegistraTodas runs before each Janelas::Abre so the window can be found by its name.
 */
#include "closing/Campos.h"
#include "closing/FormCliMesa.h"
#include "closing/FormEscrever.h"
#include "closing/FormListMesa.h"
#include "closing/FormVerEndCliente.h"
#include "foundation/Janelas.h"
#include "foundation/Logon.h"
#include "platform/Dialogs.h"
#include "platform/Modal.h"
#include "support/DbFixture.h"
#include "support/TestRegistry.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

// Inserts one open-table row with a fixed date, time and vendor 7. Status defaults to 0 and
// customer to null; openTablesReport passes status 1 for a pre-billed table, and a null status for
// another.
void AbreMesa(const QString& mesa, const QVariant& clientes, const QVariant& status = 0,
              const QVariant& cliente = QVariant())
{
    Logon->Executa("insert into cabmesa (mesa, climesa, status, cliente, data, hora, vendedor) "
                   "values (?, ?, ?, ?, '2024-03-05', '20:15:00', 7)",
                   {mesa, clientes, status, cliente});
}

// Returns the stored people count unconverted, so each caller applies toInt itself.
QVariant Clientes(const QString& mesa)
{
    return Logon->Valor("select climesa from cabmesa where mesa = ?", {mesa});
}

}  // namespace

class TestCamposMesa : public QObject {
    Q_OBJECT
private slots:
    // Numeric texts are trimmed and padded to six characters (" 05 " -> "000005"), while seven
    // digits stay as typed. Anything else is only trimmed. The count is the number itself for
    // numeric texts and 1 for text, empty, negative, fractional or beyond-int input.
    void nomes_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("mesa");
        QTest::addColumn<QString>("clientes");
        QTest::newRow("numbers") << "12" << "000012" << "12";
        QTest::newRow("blanks and zeros") << " 05 " << "000005" << "5";
        QTest::newRow("longer number") << "1234567" << "1234567" << "1234567";
        QTest::newRow("text") << " BAR 1 " << "BAR 1" << "1";
        QTest::newRow("empty") << "" << "" << "1";
        QTest::newRow("negative") << "-3" << "-3" << "1";
        QTest::newRow("fraction") << "2,5" << "2,5" << "1";
        QTest::newRow("beyond int") << "99999999999" << "99999999999" << "1";
    }
    void nomes()
    {
        QFETCH(QString, digitado);
        QFETCH(QString, mesa);
        QFETCH(QString, clientes);
        QCOMPARE(MesaDigitada(digitado), mesa);
        QCOMPARE(NumeroClientes(digitado), clientes);
    }

    // Columns are the typed price, whether OK is pressed, the expected Edit1 and Edit2 texts, the
    // dialog result and the notices. recusa builds the exact refusal notice, leading and trailing
    // blanks included. A single comma or point is accepted; "2,5.0" is refused like letters.
    void complementoText_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<bool>("confirma");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("devolvido");
        QTest::addColumn<int>("resultado");
        QTest::addColumn<QStringList>("avisos");
        const auto recusa = [](const QString& v) { return QStringList{"  O campo \"Valor\" precisa ser um número: " + v + "  "}; };
        QTest::newRow("value as typed") << "2,5" << true << "BACON" << "2,5" << int(QDialog::Accepted) << QStringList{};
        // Refused by name, not launched at 0: the dialog stays until a price is typed.
        QTest::newRow("no number") << "X" << true << "BACON" << "1" << int(QDialog::Accepted) << recusa("X");
        QTest::newRow("point as decimal mark") << "2.5" << true << "BACON" << "2.5" << int(QDialog::Accepted)
                                               << QStringList{};
        QTest::newRow("two marks are no number") << "2,5.0" << true << "BACON" << "1" << int(QDialog::Accepted)
                                                 << recusa("2,5.0");
        // Closing by the box leaves Edit1 empty and Edit2 back at "0", although "bacon" was typed.
        QTest::newRow("close box cancels") << "2,5" << false << "" << "0" << int(QDialog::Rejected) << QStringList{};
    }
    // Typed "bacon" is expected back as "BACON", so the field reads upper case.
    void complementoText()
    {
        QFETCH(QString, valor);
        QFETCH(bool, confirma);
        QFETCH(QString, texto);
        QFETCH(QString, devolvido);
        QFETCH(int, resultado);
        QFETCH(QStringList, avisos);
        Dialogs::Script s;
        TFormEscrever f;
        // The immediately run lambda limits the Override to Modal::Run, so it has ended before the
        // comparisons run.
        const int r = [&] {
            Modal::Override o([&](QDialog& d) {
                auto& e = dynamic_cast<TFormEscrever&>(d);
                // Returning -1 when the price does not start at "0" makes the result comparison
                // fail on a wrong starting state.
                if (e.Edit2->text() != "0")
                    return -1;
                QTest::keyClicks(e.Edit1, "bacon");
                e.Edit2->setText(valor);
                if (confirma) {
                    e.BitBtn1->click();
                    // A refused price keeps the dialog open, so the callback types "1" and
                    // confirms again; that is why refused rows expect "1" and Accepted.
                    if (e.result() != QDialog::Accepted) {
                        e.Edit2->setText("1");
                        e.BitBtn1->click();
                    }
                } else
                    e.close();
                return e.result();
            });
            return Modal::Run(f);
        }();
        QCOMPARE(r, resultado);
        QCOMPARE(f.Edit1->text(), texto);
        QCOMPARE(f.Edit2->text(), devolvido);
        QCOMPARE(s.Notices(), avisos);
    }
};
KESTROM_TEST(TestCamposMesa)

class TestTableDialogs : public QObject {
    Q_OBJECT
private slots:
    // Seeds tables with 2, 4 and a null count. The label's total of 6 shows that the null adds
    // nothing, and "000003" is listed before "000012".
    void peoplePerTable()
    {
        DB_FIXTURE(fx);
        AbreMesa("000012", 2);
        AbreMesa("000003", 4);
        AbreMesa("BAR", QVariant());
        Janelas::RegistraTodas();
        Dialogs::Script s;
        Modal::Override o([&](QDialog& d) {
            auto& f = dynamic_cast<TFormCliMesa&>(d);
            // QCOMPARE leaves its function with a plain return on failure, so the checks sit in a
            // void lambda while the callback itself returns an int.
            [&] {
                QCOMPARE(f.Label4->text(), QString("Total de Clientes  6"));
                QCOMPARE(f.DBGrid1->rowCount(), 3);
                QCOMPARE(f.DBGrid1->item(0, 0)->text(), QString("000003"));

                // A double click brings the row into the fields.
                f.DBGrid1->setCurrentCell(0, 0);
                f.DBGrid1->cellDoubleClicked(0, 0);
                QCOMPARE(f.Edit1->text(), QString("000003"));
                QCOMPARE(f.Edit2->text(), QString("4"));

                // "12" is stored in table "000012", padded as MesaDigitada does. The total goes
                // from 6 - 2 + 5 = 9, and both fields clear after saving.
                f.Edit1->setText("12");
                f.Edit2->setText("5");
                f.BitBtn1->click();
                QCOMPARE(Clientes("000012").toInt(), 5);
                QCOMPARE(f.Label4->text(), QString("Total de Clientes  9"));
                QCOMPARE(f.Edit1->text(), QString());
                QCOMPARE(f.Edit2->text(), QString());
                // Row 1, column 1 now shows 5, so the grid is reloaded after the write.
                QCOMPARE(f.DBGrid1->item(1, 1)->text(), QString("5"));

                // A count that is no number is refused by name, and nothing is written.
                f.Edit1->setText("3");
                f.Edit2->setText("ABC");
                f.BitBtn1->click();
                QCOMPARE(Clientes("000003").toInt(), 4);
                QCOMPARE(s.Notices(), QStringList{"  O campo \"Num. Clientes\" precisa ser um número: ABC  "});

                // BAR had a null count, so storing 2 raises the total from 9 to 11.
                f.Edit1->setText("bar");  // typed in lower case, stored upper
                f.Edit2->setText("2");
                f.BitBtn1->click();
                QCOMPARE(Clientes("BAR").toInt(), 2);

                // No table, or one that is not open: nothing changes.
                f.Edit2->setText("8");
                f.BitBtn1->click();
                QCOMPARE(f.Edit2->text(), QString("8"));
                f.Edit1->setText("77");
                f.BitBtn1->click();
                // Table 77 has no row, and the total stays at 11.
                QCOMPARE(f.Label4->text(), QString("Total de Clientes  11"));
            }();
            return int(QDialog::Accepted);
        });
        QVERIFY(Janelas::Abre("TFormCliMesa"));
        // The callback ran exactly once, so the window was opened modally a single time.
        QCOMPARE(o.calls, 1);
    }

    void longTableNameTouchesNoOther()
    {
        DB_FIXTURE(fx);
        AbreMesa("BALCAOBALC", 3);
        // The stored name is a prefix of the typed one. The call returns 0 and the shorter table
        // keeps its 3.
        QCOMPARE(GravaClientesMesa("BALCAOBALCX", 9, *Logon), 0);
        QCOMPARE(Clientes("BALCAOBALC").toInt(), 3);
    }

    // The name holds markup, and the label must show it literally because it is plain text.
    // LabelFone is expected to show the fax column's value, not the fone column's "X".
    void customerCard()
    {
        DB_FIXTURE(fx);
        Logon->Executa("insert into clientes (codigo, nome, endereco, cidade, estado, fax, ref, fone) "
                       "values (5, 'FULANO <B>', 'RUA A, 10', 'SALVADOR', 'BA', '71 3333-4444', 'PERTO DA PRACA', 'X')");
        TFormVerEndCliente f(5);
        QCOMPARE(f.windowTitle(), QString(".: Cadastro do Cliente :."));
        QCOMPARE(QStringList({f.LabelNome->text(), f.LabelEndereco->text(), f.LabelCidade->text(),
                              f.LabelEstado->text(), f.LabelFone->text(), f.LabelReferencia->text()}),
                 QStringList({"FULANO <B>", "RUA A, 10", "SALVADOR", "BA", "71 3333-4444", "PERTO DA PRACA"}));
        QCOMPARE(f.LabelNome->textFormat(), Qt::PlainText);
        // A table without customer, or with a code that names none: an empty card.
        for (const QVariant& codigo : {QVariant(), QVariant(77), QVariant("")}) {
            TFormVerEndCliente vazio(codigo);
            QCOMPARE(vazio.LabelNome->text(), QString());
            QCOMPARE(vazio.LabelFone->text(), QString());
        }
    }

    // LeMesasAbertas keeps the tables with status 0 and null status and drops status 1. The
    // customer name comes from clientes by code, and it is empty when the code is null or matches
    // nobody. The date comes back as dd/MM/yy text and the vendor as text.
    void openTablesReport()
    {
        DB_FIXTURE(fx);
        Logon->Executa("insert into clientes (codigo, nome) values (5, 'FULANO')");
        AbreMesa("000001", 2, 0, 5);
        AbreMesa("000002", 2, 1, 5);         // pre-billed
        AbreMesa("000003", 2, QVariant());   // no customer
        AbreMesa("000004", 2, 0, 77);        // a code without customer
        const QList<MesaAberta> l = LeMesasAbertas(*Logon);
        QCOMPARE(l.size(), 3);
        QCOMPARE(QStringList({l[0].mesa, l[0].data, l[0].hora, l[0].vendedor, l[0].cliente}),
                 QStringList({"000001", "05/03/24", "20:15:00", "7", "FULANO"}));
        QCOMPARE(l[1].mesa, QString("000003"));
        QCOMPARE(l[1].cliente, QString());
        QCOMPARE(l[2].cliente, QString());

        Janelas::RegistraTodas();
        QString texto;
        Modal::Override o([&](QDialog& d) {
            // The report text is read from the dialog's document while it is shown modally.
            texto = dynamic_cast<TFormListMesa&>(d).Documento()->toPlainText();
            return int(QDialog::Accepted);
        });
        QVERIFY(Janelas::Abre("TFormListMesa"));
        for (const char* s : {"Relação de Mesas Abertas", "Mesa", "Data", "Hora abertura", "Garcom", "Cliente",
                              "000001", "FULANO", "000003", "000004"})
            QVERIFY2(texto.contains(QString::fromUtf8(s)), s);
        // The pre-billed table is missing from the printed report as well as from the list.
        QVERIFY(!texto.contains("000002"));
    }
};
KESTROM_DB_TEST(TestTableDialogs)

#include "TestTableDialogs.moc"
