#include "closing/ComandaOps.h"
#include "closing/ComandaTeste.h"
#include "closing/FormExcItemCom.h"
#include "closing/FormMudMes.h"
#include "closing/ItensComanda.h"
#include "closing/Mesas.h"
#include "foundation/Cadastro.h"
#include "foundation/Shared.h"
#include "platform/Dialogs.h"
#include "service/FormBalcao.h"
#include "support/DbFixture.h"
#include "support/PrintCapture.h"
#include "support/TestRegistry.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

namespace {

// Comanda 000012: PIZZA launched twice (2 + 1), COCA 2 with a complement; comanda
// 000013 holds a row of quantity 0 that nothing here may touch.
void Comandas()
{
    AbreComanda("000012");
    Lanca("000012", "10", "PIZZA", "2", "42,5");
    Lanca("000012", "10", "PIZZA", "1", "42,5");
    const qint64 coca = Lanca("000012", "20", "COCA", "2", "5");
    Logon->Executa("update mesa set compl = 'SEM GELO' where id = ?", {coca});
    AbreComanda("000013");
    Lanca("000013", "20", "COCA", "0", "5");
}

// The groups of a comanda as "name|compl|sum".
QStringList Grupos(const QString& mesa = "000012")
{
    return Linhas("select nomep, coalesce(compl, '-'), sum(quant) from mesa where mesa = ? "
                  "group by nomep, compl order by nomep",
                  {mesa});
}

// Marks the groups of the dialog by row (name order: COCA, PIZZA).
void Marca(TFormExcItemCom& f, int linha, const QString& quant)
{
    f.DBGrid1->setCurrentCell(linha, 0);
    f.DBGrid1CellClick();
    f.Edit2->setText(quant);
    f.SpeedButton1->click();
}

QString Senha(const QString& nome) { return nome == "CHEFE" ? "c1" : "k1"; }

}  // namespace

class TestExcItemCom : public QObject {
    Q_OBJECT
    Senhas::CustoMinimoParaTestes custo_;

private slots:
    void init()
    {
        OpcoesSCC4 = OpcoesSCC5 = 0;
        EmpresaDeTeste();
        ItensAntesDeGravar = nullptr;
    }

    // Two groups reduced from the service screen's command: a compensating row
    // each in the very group it reduces, a LOG row each, one note for both.
    void deletionBooksCompensatingRowsAndLog()
    {
        DB_FIXTURE(fx);
        fx.Write("bares/setup.INI", QStringList(15) << "Visualizar");
        InsereUsuario(fx.logon(), "CHEFE", "C1", "N", 128);
        Entra("MARIA", 0, "N");
        Logon->Executa("update contcaixa set caixa = 4");
        Comandas();
        Dialogs::Script script;
        script.Answer(true);
        PrintCapture cap;
        QStringList abertura;
        Simula usuario("CHEFE", "c1", [&](QDialog& d) {
            auto* f = qobject_cast<TFormExcItemCom*>(&d);
            abertura << f->Label5->text() << f->Label7->text() << f->Label8->text();
            f->FormShow();
            abertura << f->Edit2->text();  // the last group's quantity
            Marca(*f, 0, "2");
            Marca(*f, 1, "1");
            f->DBGrid1->setCurrentCell(0, 0);
            f->DBGrid1CellClick();
            abertura << f->Edit2->text() << f->DBGrid1->item(1, 5)->text();
            f->Edit1->setText("CLIENTE DESISTIU DO PEDIDO");
            f->BitBtn2->click();
            return f->result();
        });
        QVERIFY(ComandoExcluiItem("000012", Decimal::FromMilli(42500), "PIZZA", nullptr));
        QCOMPARE(usuario.supervisor, 1);
        QCOMPARE(abertura, (QStringList{"000012", "42,50", "PIZZA", "3", "2", "1"}));
        QCOMPARE(script.Texts(), QStringList{"Deseja imprimir comprovante ?"});
        QCOMPARE(script.shown[0].caption, QStringLiteral("Confirme"));
        QCOMPARE(Grupos(), (QStringList{"COCA|SEM GELO|0", "PIZZA|-|2"}));
        QCOMPARE(Linhas("select quant, codigo, vend, valor, compl, cozinha from mesa where quant < 0 order by id"),
                 (QStringList{"-2|20|7|5|SEM GELO|", "-1|10|7|42.5||"}));
        QCOMPARE(Grupos("000013"), QStringList{"COCA|-|0"});
        QCOMPARE(Linhas("select operador, motivo, caixa, acao from log"),
                 (QStringList{"CHEFE|CLIENTE DESISTIU DO|4|C:000012 UN:2 R$:10,00 PD:COCA",
                              "CHEFE|CLIENTE DESISTIU DO|4|C:000012 UN:1 R$:42,50 PD:PIZZA"}));
        QCOMPARE(cap.jobs.size(), 1);
        QCOMPARE(cap.Last().text,
                 (QStringList{"****     EXCLUIR ITEM COMANDA   *****", "BAR DO ZE",
                              QString(38, '-'), "Mesa    :000012", "Garcom  :7", "Produto :COCA", "Total R$:10,00",
                              "Quant   :2", "", "Garcom  :7", "Produto :PIZZA", "Total R$:42,50", "Quant   :1", "",
                              "Observacao:", " CLIENTE DESISTIU DO PEDIDO", "", "", QString(38, '-'), "Ass. Gerencia",
                              "", "", "", ""}));
        QCOMPARE(AcessoLiberado, 0);
    }

    // Rows chosen with the mouse and the arrow keys: the selection, the header and
    // the quantity follow the row; a group taken off whole leaves the list at once.
    void rowsFollowClicksAndKeys()
    {
        DB_FIXTURE(fx);
        Entra("MARIA", 0, "N");
        OpcoesSCC4 = 1;
        Comandas();
        Dialogs::Script script;
        QStringList visto;
        const auto estado = [](TFormExcItemCom& e) {
            QStringList selecionadas;
            for (const QModelIndex& i : e.DBGrid1->selectionModel()->selectedRows())
                selecionadas << QString::number(i.row());
            return QStringList{QString::number(e.DBGrid1->currentRow()), selecionadas.join(','), e.Label8->text(),
                               e.Label7->text(), e.Edit2->text()}
                .join('|');
        };
        const auto clica = [](TFormExcItemCom& e, int linha) {
            const QRect celula = e.DBGrid1->visualItemRect(e.DBGrid1->item(linha, 1));
            QTest::mouseClick(e.DBGrid1->viewport(), Qt::LeftButton, {}, celula.center());
        };
        Modal::Override usuario([&](QDialog& d) {
            auto& e = *qobject_cast<TFormExcItemCom*>(&d);
            visto << estado(e);  // on the item clicked on the service screen
            clica(e, 0);
            visto << estado(e);
            QTest::keyClick(e.DBGrid1, Qt::Key_Down);
            visto << estado(e);
            QTest::keyClick(e.Edit2, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(e.Edit2, "1");
            e.SpeedButton1->click();  // PIZZA: 1 of 3
            clica(e, 0);
            visto << estado(e);
            e.SpeedButton1->click();  // COCA whole
            clica(e, 1);
            visto << estado(e);
            e.BitBtn2->click();
            return e.result();
        });
        QVERIFY(ComandoExcluiItem("000012", Decimal::FromMilli(42500), "PIZZA", nullptr));
        QCOMPARE(visto, (QStringList{"1|1|PIZZA|42,50|3", "0|0|COCA|5,00|2", "1|1|PIZZA|42,50|3", "0|0|COCA|5,00|2",
                                     "1|1|PIZZA|42,50|1"}));
        QCOMPARE(script.Texts(), QStringList{"Deseja imprimir comprovante ?"});
        QCOMPARE(Grupos(), (QStringList{"COCA|SEM GELO|0", "PIZZA|-|2"}));
        // The service screen's list drops the group taken off whole, rows and line.
        const ListaComanda lista = AtuaMesa("000012");
        QCOMPARE(lista.grupos.size(), 1);
        QCOMPARE(lista.grupos[0].nomep, QString("PIZZA"));
        QCOMPARE(Grupos(), QStringList{"PIZZA|-|2"});
    }

    // The service screen's two item commands act on its selected item and table,
    // and show the table as the database holds it afterwards.
    void serviceScreenCommands()
    {
        DB_FIXTURE(fx);
        Entra("MARIA", 0, "N");
        Logon->Executa("update contcaixa set caixa = 4");
        Comandas();
        TFormBalcao f;
        OpcoesSCC4 = 1 | 4;
        f.Edit1->setText("000012");
        f.AtuaMesaClick();
        f.DBGrid3->setCurrentCell(1, 0);
        Dialogs::Script script;
        QStringList visto;
        Modal::Override usuario([&](QDialog& d) {
            if (auto* e = qobject_cast<TFormExcItemCom*>(&d)) {
                visto << e->Label5->text() << e->Label7->text() << e->Label8->text();
                e->FormShow();
                Marca(*e, 1, "1");
                e->BitBtn2->click();
                return e->result();
            }
            auto* m = qobject_cast<TFormMudMes*>(&d);
            visto << m->Edit1->text();
            m->Edit1Exit();
            m->Edit2->setText("13");
            m->Edit2Exit();
            script.Type("2");
            m->DBGrid1->setCurrentCell(2, 0);  // COCA, after the two PIZZA rows
            m->DBGrid1DblClick();
            m->BitBtn1->click();
            return m->result();
        });
        const auto lista = [&f] {
            QStringList r;
            for (const GrupoItem& g : f.ListaAtual().grupos)
                r << g.nomep + '|' + g.qtde.FormatTrim();
            return r;
        };
        f.SpeedButton21Click();
        QCOMPARE(f.Edit1->text(), QStringLiteral("000012"));
        QCOMPARE(lista(), (QStringList{"COCA|2", "PIZZA|2"}));
        f.SpeedButton17Click();
        QCOMPARE(visto, (QStringList{"000012", "42,50", "PIZZA", "000012"}));
        QCOMPARE(f.Edit1->text(), QStringLiteral("000012"));
        QCOMPARE(lista(), QStringList{"PIZZA|2"});
        QCOMPARE(Grupos("000013"), (QStringList{"COCA|-|2"}));
    }

    // The dialog starts on the item clicked on the service screen, also where two
    // groups share a name and price (a complement apart): "Excluir" with the
    // quantity it offers takes off that very item.
    void startsOnTheClickedItem_data()
    {
        QTest::addColumn<int>("linha");
        for (int i = 0; i < 4; ++i)
            QTest::addRow("row %d", i) << i;
    }
    void startsOnTheClickedItem()
    {
        QFETCH(int, linha);
        DB_FIXTURE(fx);
        Entra("MARIA", 0, "N");
        Logon->Executa("update contcaixa set caixa = 4");
        Comandas();
        Lanca("000012", "20", "COCA", "1", "5");  // the same COCA, without the complement
        Lanca("000012", "30", "AGUA", "3", "4");
        TFormBalcao f;
        OpcoesSCC4 = 1;
        f.Edit1->setText("000012");
        f.AtuaMesaClick();
        QCOMPARE(f.ListaAtual().grupos.size(), 4);
        const QList<GrupoItem> antes = f.ListaAtual().grupos;
        const GrupoItem clicado = antes[linha];
        f.DBGrid3->setCurrentCell(linha, 0);
        Dialogs::Script script;
        QStringList visto;
        Modal::Override usuario([&](QDialog& d) {
            auto* e = qobject_cast<TFormExcItemCom*>(&d);
            e->FormShow();
            const GrupoExclusao& g = e->Mesa[e->DBGrid1->currentRow()];
            visto << e->Label8->text() << g.Nome() << g.compl_.toString() << e->Edit2->text() << e->DBText1->text();
            e->Edit2->setText("1");
            e->SpeedButton1->click();
            e->BitBtn2->click();
            return e->result();
        });
        f.SpeedButton21Click();
        QCOMPARE(visto, (QStringList{clicado.nomep, clicado.nomep, clicado.compl_, clicado.qtde.FormatTrim(),
                                     clicado.nomep}));
        // One unit less in the clicked group, and in no other.
        const auto somas = [] {
            QStringList l = Linhas("select nomep, coalesce(compl, ''), sum(quant) from mesa group by nomep, compl "
                                   "having sum(quant) <> 0");
            l.sort();
            return l;
        };
        QStringList esperado;
        for (const GrupoItem& g : antes) {
            const Decimal q = g.nomep == clicado.nomep && g.compl_ == clicado.compl_ ? g.qtde - Decimal::FromInt(1) : g.qtde;
            if (!q.IsZero())
                esperado << g.nomep + '|' + g.compl_ + '|' + q.FormatTrim();
        }
        esperado.sort();
        QCOMPARE(somas(), esperado);
    }

    // What is refused leaves the comanda and the log as they were.
    void refusals_data()
    {
        QTest::addColumn<int>("scc4");
        QTest::addColumn<QString>("supervisor");  // null: "Sair"
        QTest::addColumn<QString>("quant");       // marked on PIZZA (3)
        QTest::addColumn<QStringList>("avisos");
        const QString nenhum;
        const QString negado = "|    Acesso não autorizado...     |";
        QTest::newRow("supervisor without bit 128") << 0 << "CAIXA" << "1" << QStringList{negado};
        QTest::newRow("Sair") << 0 << nenhum << "1" << QStringList{negado};
        QTest::newRow("more than the group")
            << 1 << nenhum << "4" << QStringList{TFormExcItemCom::kSuperior, "saida superior a quantidade do lancamento"};
        QTest::newRow("zero") << 1 << nenhum << "0" << QStringList{TFormExcItemCom::kQuantidadeZero};
        QTest::newRow("negative") << 1 << nenhum << "-1" << QStringList{TFormExcItemCom::kQuantidadeZero};
        QTest::newRow("no number") << 1 << nenhum << "X"
                                   << QStringList{"  O campo \"Quantidade\" precisa ser um número: X  "};
    }
    void refusals()
    {
        QFETCH(int, scc4);
        QFETCH(QString, supervisor);
        QFETCH(QString, quant);
        QFETCH(QStringList, avisos);
        DB_FIXTURE(fx);
        InsereUsuario(fx.logon(), "CAIXA", "K1", "N", 8191 - 128);
        Entra("MARIA", 8191, "S");
        OpcoesSCC4 = scc4;
        Comandas();
        Dialogs::Script script;
        Simula usuario(supervisor, Senha(supervisor), [&](QDialog& d) {
            auto* f = qobject_cast<TFormExcItemCom*>(&d);
            f->FormShow();
            Marca(*f, 1, quant);
            f->Edit2Exit();
            f->BitBtn2->click();  // nothing marked: closes without a question
            return f->result();
        });
        QVERIFY(!ComandoExcluiItem("000012", {}, {}, nullptr));
        QCOMPARE(script.Notices(), avisos);
        QCOMPARE(script.Questions(), QStringList{});
        QCOMPARE(Grupos(), (QStringList{"COCA|SEM GELO|2", "PIZZA|-|3"}));
        QCOMPARE(Le("select count(*) from log").toInt(), 0);
        QCOMPARE(AcessoLiberado, 8191);
    }

    // Without the supervisor the logged-in user is named in the audit.
    void optionSkipsTheSupervisor()
    {
        DB_FIXTURE(fx);
        Entra("MARIA", 0, "N");
        OpcoesSCC4 = 1;
        Comandas();
        Dialogs::Script script;
        PrintCapture cap;
        Simula usuario({}, {}, [](QDialog& d) {
            auto* f = qobject_cast<TFormExcItemCom*>(&d);
            f->FormShow();
            Marca(*f, 1, "3");
            f->BitBtn2->click();
            return f->result();
        });
        QVERIFY(ComandoExcluiItem("000012", {}, {}, nullptr));
        QCOMPARE(usuario.supervisor, 0);
        QCOMPARE(Grupos(), (QStringList{"COCA|SEM GELO|2", "PIZZA|-|0"}));
        QCOMPARE(Linhas("select operador, motivo, acao from log"),
                 QStringList{"MARIA||C:000012 UN:3 R$:127,50 PD:PIZZA"});
        QCOMPARE(cap.jobs.size(), 0);  // the question's default is No
    }

    // Two terminals take the same units off: the second one waits for the first
    // and then finds too few left, so the group never goes below zero.
    void deletionRacingADeletion()
    {
        DB_FIXTURE(fx);
        Comandas();
        auto outro = fx.OutroTerminal();
        QVERIFY(outro);
        QList<GrupoExclusao> grupos = LeGruposExclusao("000012", *Logon);
        QCOMPARE(grupos[1].Nome(), QStringLiteral("PIZZA"));
        grupos[1].quant = Decimal::FromInt(2);
        ItensAntesDeGravar = [&] {
            ItensAntesDeGravar = nullptr;
            QList<GrupoExclusao> deles = LeGruposExclusao("000012", *outro);
            deles[1].quant = Decimal::FromInt(2);
            QVERIFY(ExcluiItens({deles[1]}, "OUTRO", "ANA", *outro).estado == ExclusaoItens::Gravada);
        };
        const ResultadoExclusaoItens r = ExcluiItens({grupos[1]}, "MEU", "MARIA", *Logon);
        QVERIFY(r.estado == ExclusaoItens::Superior);
        QVERIFY(r.grupos.isEmpty());
        QCOMPARE(Grupos(), (QStringList{"COCA|SEM GELO|2", "PIZZA|-|1"}));
        QCOMPARE(Linhas("select operador from log"), QStringList{"ANA"});
    }

    // A closing takes the comanda's rows while the deletion is being confirmed:
    // the deletion gives way and leaves no stray negative row or LOG row.
    void deletionRacingAClosing()
    {
        DB_FIXTURE(fx);
        Comandas();
        auto outro = fx.OutroTerminal();
        QVERIFY(outro);
        QList<GrupoExclusao> grupos = LeGruposExclusao("000012", *Logon);
        grupos[1].quant = Decimal::FromInt(1);
        ItensAntesDeGravar = [&] {
            ItensAntesDeGravar = nullptr;
            // As the closing removes what it billed: each row by ID, then the header.
            Transacao t(*outro);
            for (const QString& id : Linhas("select id from mesa where mesa = '000012'"))
                outro->Executa("delete from mesa where id = ?", {id});
            outro->Executa("delete from cabmesa where mesa = '000012'");
            t.Commit();
        };
        const ResultadoExclusaoItens r = ExcluiItens({grupos[1]}, "MEU", "MARIA", *Logon);
        QVERIFY(r.estado == ExclusaoItens::Superior);
        QCOMPARE(Le("select count(*) from mesa where mesa = '000012'").toInt(), 0);
        QCOMPARE(Le("select count(*) from log").toInt(), 0);
    }
};

KESTROM_DB_TEST(TestExcItemCom)
#include "TestExcItemCom.moc"
