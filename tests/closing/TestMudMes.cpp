/*
 * Exercises moving item rows from one table to another, both through the TFormMudMes dialog that
 * ComandoMudMes runs and through MoveItens directly. Semeia seeds the tables, and Usuario answers
 * each modal dialog by its type. Dialogs::Script queues answers and typed text and records every
 * question and notice. PrintCapture collects the printed transfer note. After each move the tests
 * compare the MESA and CABMESA rows as text. Two of the tests use the ItensAntesDeGravar hook,
 * which runs inside the move before it writes, to let a second terminal act at that moment. init
 * resets the globals that the tests share.
 */
#include "closing/ComandaOps.h"
#include "closing/Teclado.h"
#include "closing/FormMudMes.h"
#include "closing/ItensComanda.h"
#include "foundation/Cadastro.h"
#include "foundation/LoginSupport.h"
#include "foundation/Shared.h"
#include "platform/Dialogs.h"
#include "platform/Modal.h"
#include "platform/Relogio.h"
#include "service/ComandaFixture.h"
#include "service/Lancamento.h"
#include "support/DbFixture.h"
#include "support/PrintCapture.h"
#include "support/TestRegistry.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

// Table 000005 with PICANHA 3 and CHOPP 2 (10,00 each, waiter 7), table 000007
// open and empty, and a row of quantity 0 on 000009 that nothing here may touch.
struct Mesas {
    // IDs of the seeded PICANHA and CHOPP rows; they stay 0 until Semeia fills them.
    qint64 picanha = 0, chopp = 0;
};
// Item returns the new row's ID. The header of 000007 is inserted directly with status 0 and no
// items. The 000009 row is written through the explicit logon with quantity 0 so that later checks
// can prove it was not touched.
Mesas Semeia()
{
    SemeiaComanda();
    Mesas m;
    m.picanha = Item("PICANHA", "3", "0");
    m.chopp = Item("CHOPP", "2", "0");
    Logon->Executa("insert into CABMESA (MESA, VENDEDOR, STATUS, CLIENTE) values ('000007', 7, 0, 0)");
    Item("CHOPP", "0", "0", {}, *Logon, "000009");
    return m;
}

// Rows come back in ID order, joined as name|quantity|value|waiter, so the expected lists follow
// insertion order.
QStringList Itens(const QString& mesa)
{
    return Linhas("select nomep, quant, valor, vend from MESA where MESA = ? order by ID", {mesa});
}

// Chooses a quantity on a row of the dialog through its input box.
void Escolhe(TFormMudMes& f, Dialogs::Script& script, int linha, const QString& quant)
{
    // The quantity is queued before the double click because the double click opens the input box
    // that consumes it; the other order would leave the box with no answer.
    script.Type(quant);
    f.DBGrid1->setCurrentCell(linha, 0);
    f.DBGrid1DblClick();
}

// Plays the user: the supervisor dialog with the name (null: "Sair"), the move
// dialog with `janela`.
Modal::Override Usuario(const QString& supervisor, std::function<int(TFormMudMes&)> janela)
{
    // Dispatches on the dialog's type. The supervisor dialog gets the given name with password
    // "s1", the move dialog gets `janela`, and any other dialog is rejected.
    return Modal::Override([=](QDialog& d) {
        if (auto* a = qobject_cast<TFormAcessos*>(&d))
            return RespondeSupervisor(*a, supervisor, "s1");
        auto* f = qobject_cast<TFormMudMes*>(&d);
        return f ? janela(*f) : int(QDialog::Rejected);
    });
}

// Notices are compared verbatim, so the padding and bars are part of the expected text.
const QString kMesma = "|  Mesa de Origem e Destinos com noms iguais    |";
const QString kNaoLocalizada = "|     Não localizada...     |";

}  // namespace

class TestMudMes : public QObject {
    Q_OBJECT
    Senhas::CustoMinimoParaTestes custo_;

private slots:
    // These globals outlive a test. Clearing the hook keeps one race test's callback from firing
    // in the next test.
    void init()
    {
        OpcoesSCC4 = OpcoesSCC5 = 0;
        EnderecoEmpresa = "RUA A, 1";
        CidadeEmpresa = "SALVADOR";
        EstadoEmpresa = "BA";
        ItensAntesDeGravar = nullptr;
    }

    // Part of one row and the whole of another move from the service screen's
    // command; the emptied source row goes, the source's header stays.
    void movesPartAndWhole()
    {
        DB_FIXTURE(fx);
        // QStringList(15) holds 15 empty lines, so "Visualizar" becomes the sixteenth line of the
        // setup file. The tests that write it expect one printed note.
        fx.Write("bares/setup.INI", QStringList(15) << "Visualizar");
        // CHEFE carries right 4096, the one the supervisor check looks for; the refusals use a
        // user with every right except it.
        InsereUsuario(fx.logon(), "CHEFE", "S1", "N", 4096);
        Entra("MARIA", 0, "N");
        const Mesas m = Semeia();
        Dialogs::Script script;
        PrintCapture cap;
        QString preset;
        int linhas = 0;
        Modal::Override usuario = Usuario("CHEFE", [&](TFormMudMes& f) {
            preset = f.Edit1->text();
            f.Edit1Exit();
            linhas = f.DBGrid1->rowCount();
            f.Edit2->setText("7");
            f.Edit2Exit();
            // Row 0 is PICANHA 3 and row 1 is CHOPP 2. Moving 1 and 2 leaves PICANHA 2 on the
            // source, and the CHOPP row is emptied and removed.
            Escolhe(f, script, 0, "1");
            Escolhe(f, script, 1, "2");
            f.Edit3->setText("ERRO DO GARCOM");
            f.BitBtn1->click();
            return f.result();
        });
        // A single Yes, spent on the print question; both quantities come from Escolhe.
        script.Answer(true);
        QVERIFY(ComandoMudMes("000005", nullptr));
        QCOMPARE(preset, QStringLiteral("000005"));
        QCOMPARE(linhas, 2);
        const QString pede = "Quantidade a Transferir ";
        QCOMPARE(script.Texts(), (QStringList{pede, pede, "Deseja imprimir comprovante ?"}));
        QCOMPARE(script.shown[0].caption, QStringLiteral("Transferir Produto"));
        QCOMPARE(script.shown.last().caption, QStringLiteral("Confirme"));
        QCOMPARE(Itens("000005"), QStringList{"PICANHA|2|10|7"});
        // The partly moved row keeps its original ID on the source, with its quantity lowered from
        // 3 to 2.
        QCOMPARE(Linhas("select ID from MESA where MESA = '000005'"), QStringList{QString::number(m.picanha)});
        QCOMPARE(Itens("000007"), (QStringList{"PICANHA|1|10|7", "CHOPP|2|10|7"}));
        QCOMPARE(Itens("000009"), QStringList{"CHOPP|0|10|7"});
        // Neither header is added or removed, and no LOG row is written.
        QCOMPARE(Linhas("select MESA from CABMESA order by MESA"), (QStringList{"000005", "000007"}));
        QCOMPARE(Linhas("select count(*) from LOG"), QStringList{"0"});
        QCOMPARE(cap.jobs.size(), 1);
        const QString tracos(38, '-');
        // Each item line is quantity, name padded to 19 characters, unit value and line total: 1 ×
        // 10,00 and 2 × 10,00 give the total of 20,00.
        QCOMPARE(cap.Last().text,
                 (QStringList{"******      TROCA DE MESA      ******", "BAR DO ZE", tracos,
                              "Mesa :000007", "Garcom :JOAO", "Observacao:", " ERRO DO GARCOM", tracos,
                              "****  Transferido da MESA :000005****",
                              QString("1 %1   10,00   10,00").arg("PICANHA", -19),
                              QString("2 %1   10,00   10,00").arg("CHOPP", -19), tracos,
                              QString("Total").leftJustified(28) + "    20,00"}));
    }

    // At 1024x768 every column is whole, a long name and a fractional quantity too;
    // a quantity that is no number, chosen by a double click, is refused by name.
    void columnsWholeAndQuantityRefused()
    {
        DB_FIXTURE(fx);
        Semeia();
        // A 40-character name and quantity 12.5 test the column widths and the decimal display.
        Logon->Executa("update MESA set NOMEP = 'REFRIGERANTE LATA ZERO ACUCAR 350 ML GEL', QUANT = 12.5 "
                       "where NOMEP = 'PICANHA'");
        TFormMudMes f;
        f.Edit1->setText("5");
        f.Edit1Exit();
        // Fits the form into a 1024x738 area before it is shown, so the width checks below apply
        // at that screen size.
        Modal::CabeNaTela(f, QRect(0, 0, 1024, 738));
        f.show();
        QApplication::setActiveWindow(&f);
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QVERIFY(f.frameGeometry().width() <= 1024);
        QHeaderView* h = f.DBGrid1->horizontalHeader();
        int largura = 0;
        for (int c = 0; c < f.DBGrid1->columnCount(); ++c) {
            const QAbstractItemView* v = f.DBGrid1;
            // Each column must be at least as wide as the larger of its header hint and its
            // content hint, and all columns together must fit the viewport.
            const int precisa = std::max(h->sectionSizeHint(c), v->sizeHintForColumn(c));
            QVERIFY2(f.DBGrid1->columnWidth(c) >= precisa, qPrintable(QString("column %1").arg(c)));
            largura += f.DBGrid1->columnWidth(c);
        }
        QVERIFY(largura <= f.DBGrid1->viewport()->width());
        // The fractional quantity is shown with a comma as the decimal separator.
        QCOMPARE(f.DBGrid1->item(0, 1)->text(), QString("12,5"));

        Dialogs::Script script;
        // Two answers for two double clicks: "dois" is refused with a notice, and "2" is accepted
        // on the second.
        script.Type("dois").Type("2");
        const QRect celula = f.DBGrid1->visualItemRect(f.DBGrid1->item(1, 2));
        // The single click selects the cell at row 1, column 2 before the double click acts on it.
        QTest::mouseClick(f.DBGrid1->viewport(), Qt::LeftButton, {}, celula.center());
        QTest::mouseDClick(f.DBGrid1->viewport(), Qt::LeftButton, {}, celula.center());
        QCOMPARE(script.Notices(), QStringList{"  O campo \"Quantidade a Transferir\" precisa ser um número: dois  "});
        // A refused answer leaves the row's chosen quantity at a default Decimal.
        QCOMPARE(f.Origem[1].tq, Decimal());
        QTest::mouseDClick(f.DBGrid1->viewport(), Qt::LeftButton, {}, celula.center());
        QCOMPARE(f.Origem[1].tq, Decimal::FromInt(2));
        // Column 4 shows the quantity chosen for the row.
        QCOMPARE(f.DBGrid1->item(1, 4)->text(), QString("2"));
    }

    // A target without a header is opened only when the user agrees.
    void targetNotOpen_data()
    {
        QTest::addColumn<bool>("abrir");
        QTest::newRow("Yes opens it and the item moves") << true;
        QTest::newRow("No moves nothing") << false;
    }
    void targetNotOpen()
    {
        QFETCH(bool, abrir);
        // The clock is frozen so that the new header's DATA can be compared with today's date.
        const Relogio::Fixo relogio(Relogio::Agora());
        DB_FIXTURE(fx);
        Entra("MARIA", 0, "N");
        // Option 4 skips the supervisor dialog, which is why Usuario gets no name.
        OpcoesSCC4 = 4;
        Semeia();
        Dialogs::Script script;
        // The one answer goes to the question about opening the target.
        script.Answer(abrir);
        Modal::Override usuario = Usuario({}, [&](TFormMudMes& f) {
            f.Edit1Exit();
            f.Edit2->setText("BALCAO 2");
            f.Edit2Exit();
            Escolhe(f, script, 1, "1");
            f.BitBtn1->click();  // the note's question: default No
            if (f.result() != QDialog::Accepted)
                f.BitBtn2->click();
            return f.result();
        });
        QCOMPARE(ComandoMudMes("000005", nullptr), abrir);
        const QString abre = "Mesa não foi aberta, dejesa abrir?", pede = "Quantidade a Transferir ";
        // On No, the not-found notice follows the open question; the quantity prompt still comes,
        // and the notice repeats on "Confirmar".
        const QStringList textos = abrir ? QStringList{abre, pede, "Deseja imprimir comprovante ?"}
                                         : QStringList{abre, kNaoLocalizada, pede, kNaoLocalizada};
        QCOMPARE(script.Texts(), textos);
        QCOMPARE(script.shown[0].caption, QStringLiteral("Aviso"));
        // Opened under the source's waiter: its sale books him, as its items do.
        QCOMPARE(Linhas("select MESA, CLIENTE, TAXA, COUVER, HORA is not null, DATA, VENDEDOR from CABMESA "
                        "where MESA = 'BALCAO 2'"),
                 abrir ? QStringList{"BALCAO 2|1|N|N|true|" + Relogio::Hoje().toString(Qt::ISODate) + "|7"}
                       : QStringList{});
        QCOMPARE(Itens("BALCAO 2"), abrir ? QStringList{"CHOPP|1|10|7"} : QStringList{});
        // On Yes, one CHOPP moves and the source keeps 1; on No, both rows stay as seeded.
        QCOMPARE(Itens("000005"), (QStringList{"PICANHA|3|10|7", abrir ? "CHOPP|1|10|7"
                                                                                : "CHOPP|2|10|7"}));
    }

    // The reason typed key by key right after the target: no question or notice of
    // the target comes up while it is typed (it took the reason's first word), the
    // target is checked at "Confirmar", and the note carries the whole reason.
    void reasonTypedAfterTheTarget()
    {
        // "20" is typed, then Tab moves to the reason field, which is typed there. The checks show
        // that no question appears until "Confirmar" and that the target becomes 000020.
        DB_FIXTURE(fx);
        fx.Write("bares/setup.INI", QStringList(15) << "Visualizar");
        Entra("MARIA", 0, "N");
        OpcoesSCC4 = 4;
        Semeia();
        Dialogs::Script script;
        PrintCapture cap;
        QStringList antes;
        QString alvo;
        Modal::Override usuario = Usuario({}, [&](TFormMudMes& f) {
            if (!Ativa(f))
                return int(QDialog::Rejected);
            f.Edit1Exit();
            Digita({"<clique:Edit2>", "20", "<Tab>", "CLIENTE MUDOU"}, {{"Edit2", f.Edit2}});
            antes = script.Texts();
            alvo = f.Edit2->text();
            Escolhe(f, script, 1, "1");
            QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
            return f.result();
        });
        // Two Yes answers, in order: open the target, then print the note.
        script.Answer(true).Answer(true);
        QVERIFY(ComandoMudMes("000005", nullptr));
        QCOMPARE(antes, QStringList{});
        // The typed "20" is padded to six digits, as 7 becomes 000007 in the first test.
        QCOMPARE(alvo, QString("000020"));
        QCOMPARE(script.Texts(), (QStringList{"Quantidade a Transferir ", "Mesa não foi aberta, dejesa abrir?",
                                              "Deseja imprimir comprovante ?"}));
        QCOMPARE(Itens("000020"), QStringList{"CHOPP|1|10|7"});
        QCOMPARE(cap.jobs.size(), 1);
        QCOMPARE(cap.Last().text.mid(3, 6),
                 (QStringList{"Mesa :000020", "Garcom :JOAO", "Observacao:", " CLIENTE MUDOU", QString(38, '-'),
                              "****  Transferido da MESA :000005****"}));
    }

    // Every refusal leaves both tables as they were and opens nothing.
    void refusals_data()
    {
        // Each row lists the notices in the order they appear. Some refusals fire once when a
        // field is left and again on "Confirmar", so they appear twice.
        QTest::addColumn<QString>("supervisor");  // empty: the option skips it
        QTest::addColumn<QString>("destino");
        QTest::addColumn<QString>("quant");
        QTest::addColumn<QStringList>("avisos");
        const QString longo = "  Nome da mesa/comanda muito longo: no máximo 10 caracteres.  ";
        QTest::newRow("supervisor without bit 4096")
            << "CAIXA" << "7" << "1" << QStringList{"|    Acesso não autorizado...     |"};
        QTest::newRow("target is the source") << "" << "5" << "1" << QStringList{kMesma, kMesma};
        QTest::newRow("blank target") << "" << "  " << "1" << QStringList{" Informar mesa destino   "};
        // A target of 0 gets two different notices, one on leaving the field and one on
        // confirming.
        QTest::newRow("target 0") << "" << "0" << "1"
                                  << QStringList{" Informar a mesa destino   ", " Informar mesa destino   "};
        QTest::newRow("target name too long") << "" << "MESA DO TERRACO" << "1" << QStringList{longo, longo};
        QTest::newRow("more than the row") << "" << "7" << "4"
                                           << QStringList{"   Quantidade  superior nao permitida   "};
        QTest::newRow("negative") << "" << "7" << "-1" << QStringList{"   Quantidade  negativa nao permitida   "};
        QTest::newRow("no number") << "" << "7" << "dois"
                                   << QStringList{"  O campo \"Quantidade a Transferir\" precisa ser um número: dois  "};
    }
    void refusals()
    {
        QFETCH(QString, supervisor);
        QFETCH(QString, destino);
        QFETCH(QString, quant);
        QFETCH(QStringList, avisos);
        DB_FIXTURE(fx);
        // CAIXA has every right but 4096 (8191 - 4096 = 4095), so it fails the supervisor check.
        InsereUsuario(fx.logon(), "CAIXA", "S1", "N", 8191 - 4096);
        Entra("MARIA", 8191, "S");
        // An empty supervisor column turns on option 4, which skips the supervisor dialog
        // entirely.
        OpcoesSCC4 = supervisor.isEmpty() ? 4 : 0;
        Semeia();
        Dialogs::Script script;
        Modal::Override usuario = Usuario(supervisor, [&](TFormMudMes& f) {
            f.Edit1Exit();
            f.Edit2->setText(destino);
            f.Edit2Exit();
            // Every quantity is chosen on row 0, PICANHA 3, so "4" goes over the row's 3.
            Escolhe(f, script, 0, quant);
            f.BitBtn1->click();
            if (f.result() != QDialog::Accepted)
                f.BitBtn2->click();
            return f.result();
        });
        QVERIFY(!ComandoMudMes("5", nullptr));
        QCOMPARE(script.Notices(), avisos);
        // No row may ask a question, so a refusal never offers to open a table.
        QCOMPARE(script.Questions(), QStringList{});
        QCOMPARE(Itens("000005"), (QStringList{"PICANHA|3|10|7", "CHOPP|2|10|7"}));
        QCOMPARE(Itens("000007"), QStringList{});
        QCOMPARE(Linhas("select MESA from CABMESA order by MESA"), (QStringList{"000005", "000007"}));
        // The logged user's rights are still 8191 after a supervisor was consulted.
        QCOMPARE(AcessoLiberado, 8191);
    }

    // Another terminal launches onto the target while the move is confirmed: the
    // move waits its turn and both items stand.
    void moveRacingALaunch()
    {
        // MoveItens is called directly, without the dialog. The hook clears itself so it runs only
        // once, between the move's reads and its writes, and launches a PICANHA onto 000007 from
        // the other terminal.
        DB_FIXTURE(fx);
        Semeia();
        auto outro = fx.OutroTerminal();
        QVERIFY(outro);
        QList<ItemOrigem> itens = LeOrigem("000005", *Logon);
        itens[0].tq = Decimal::FromInt(2);
        PrintCapture cap;
        ResultadoLancamento lancado;
        ItensAntesDeGravar = [&] {
            ItensAntesDeGravar = nullptr;
            ItemComanda i;
            i.mesa = "7";
            i.garcom = "007";
            i.codigo = "000012";
            i.quantidade = "1";
            i.valor = "20,00";
            i.cozinha = "0";
            i.nome = "PICANHA";
            lancado = ConfirmaItem(i, {7, Momento()}, *outro);
        };
        // The move waits for the launch instead of failing, and it still ends as Movida.
        const ResultadoMudanca r = MoveItens("000005", "000007", itens, *Logon);
        QVERIFY(lancado.lancado);
        QVERIFY(r.estado == Mudanca::Movida);
        QCOMPARE(Itens("000005"), (QStringList{"PICANHA|1|10|7", "CHOPP|2|10|7"}));
        // The launched row (value 20) has the lower ID, so it comes first, followed by the 2 units
        // moved at 10.
        QCOMPARE(Itens("000007"), (QStringList{"PICANHA|1|20|7", "PICANHA|2|10|7"}));
    }

    // Two terminals move the same units: the second finds too few left and moves
    // nothing, so no unit is ever counted twice.
    void moveRacingAMove()
    {
        // Both terminals read the source before either writes. Inside the hook the other terminal
        // moves 2 PICANHA first, so this move's request for 2 PICANHA and 1 CHOPP finds only 1
        // PICANHA left. It returns ItensMudaram and writes nothing: the source keeps PICANHA 1 and
        // CHOPP 2, and the target has only the other move's 2.
        DB_FIXTURE(fx);
        Semeia();
        auto outro = fx.OutroTerminal();
        QVERIFY(outro);
        QList<ItemOrigem> itens = LeOrigem("000005", *Logon);
        itens[0].tq = Decimal::FromInt(2);
        itens[1].tq = Decimal::FromInt(1);
        ItensAntesDeGravar = [&] {
            ItensAntesDeGravar = nullptr;
            QList<ItemOrigem> deles = LeOrigem("000005", *outro);
            deles[0].tq = Decimal::FromInt(2);
            QVERIFY(MoveItens("000005", "000007", deles, *outro).estado == Mudanca::Movida);
        };
        const ResultadoMudanca r = MoveItens("000005", "000007", itens, *Logon);
        QVERIFY(r.estado == Mudanca::ItensMudaram);
        QCOMPARE(Itens("000005"), (QStringList{"PICANHA|1|10|7", "CHOPP|2|10|7"}));
        QCOMPARE(Itens("000007"), QStringList{"PICANHA|2|10|7"});
    }
};

KESTROM_DB_TEST(TestMudMes)
#include "TestMudMes.moc"
