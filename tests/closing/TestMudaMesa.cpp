#include "closing/ComandaOps.h"
#include "closing/ComandaTeste.h"
#include "closing/FormFecCom.h"
#include "closing/FormMudaMesa.h"
#include "closing/MudaMesa.h"
#include "closing/Teclado.h"
#include "foundation/Cadastro.h"
#include "foundation/Janelas.h"
#include "foundation/Shared.h"
#include "platform/Dialogs.h"
#include "service/FormBalcao.h"
#include "service/Lancamento.h"
#include "support/DbFixture.h"
#include "support/PrintCapture.h"
#include "support/TestRegistry.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <atomic>
#include <chrono>
#include <thread>

namespace {

// Table 000001 (advance 10 in cash, a row of 3 with an add-on, a row of 0,5, a
// kitchen-monitor row), 000002 (advance 5, a monitor row), the target 000003
// with one item, and 000009 that nothing may touch.
void Mesas()
{
    AbreComanda("000001");
    Logon->Executa("update cabmesa set valor = 10, pagamentoanti = '01 DINHEIRO' where mesa = '000001'");
    const qint64 pizza = Lanca("000001", "10", "PIZZA GRANDE CALABRESA", "3", "42,5");
    Adicional(pizza, "BACON", "2,5");
    Lanca("000001", "20", "COCA", "0,5", "5");
    AbreComanda("000002");
    Logon->Executa("update cabmesa set valor = 5 where mesa = '000002'");
    Lanca("000002", "20", "COCA", "2", "5");
    AbreComanda("000003", 8);
    Logon->Executa("update cabmesa set status = 1 where mesa = '000003'");
    Lanca("000003", "30", "AGUA", "1", "3");
    AbreComanda("000009");
    Lanca("000009", "30", "AGUA", "1", "3");
    for (const char* m : {"000001", "000002", "000009"})
        Logon->Executa("insert into cozinha2 (mesa, produto, quant) values (?, 'X', 1)", {QString(m)});
}

// Everything a move could change, as text.
QStringList Estado()
{
    return Linhas("select mesa, coalesce(valor, 0), coalesce(pagamentoanti, ''), vendedor, status from cabmesa "
                  "order by mesa")
         + Linhas("select id, mesa from mesa order by id") + Linhas("select id, mesa from cozinha2 order by id")
         + Linhas("select idmesa, produto from acompmesa order by id");
}

QStringList Setup(const QString& pagamento)
{
    QStringList l(23);
    l[15] = pagamento;
    return l;
}

// Fills the dialog's fields (sources from Edit1 on, then the target) and confirms.
std::function<int(QDialog&)> Preenche(QStringList origens, QString destino, QString motivo = {},
                                      bool* habilitado = nullptr)
{
    return [=](QDialog& d) {
        auto* f = qobject_cast<TFormMudaMesa*>(&d);
        if (!f)
            return int(QDialog::Rejected);
        const QList<QLineEdit*> campos{f->Edit1, f->Edit4, f->Edit5, f->Edit6, f->Edit7};
        for (int i = 0; i < origens.size(); ++i)
            if (!origens[i].isNull())
                campos[i]->setText(origens[i]);
        f->Edit2->setText(destino);
        f->Edit3->setText(motivo);
        f->BitBtn1->click();
        if (habilitado)
            *habilitado = f->BitBtn1->isEnabled();
        if (f->result() != QDialog::Accepted)
            f->BitBtn2->click();
        return f->result();
    };
}

}  // namespace

class TestMudaMesa : public QObject {
    Q_OBJECT
    Senhas::CustoMinimoParaTestes custo_;

private slots:
    void init()
    {
        Entra("MARIA", 0, "N");
        OpcoesSCC4 = 8;
        OpcoesSCC5 = 0;
        EmpresaDeTeste();
        TrocaMesaAntesDeGravar = nullptr;
    }
    void cleanup() { TrocaMesaAntesDeGravar = nullptr; }

    // Two tables onto a third: rows keep their IDs, the advances add up, only the
    // first table's monitor rows follow, the target keeps its own header values.
    void mergeMovesEverythingInOneStep()
    {
        DB_FIXTURE(fx);
        Mesas();
        Garcom(7, "JOAO");
        fx.Write("bares/setup.INI", Setup("Visualizar"));
        const QStringList antes = Linhas("select id from mesa where mesa in ('000001', '000002', '000003') order by id");
        Dialogs::Script script;
        script.Answer(true);  // print the note
        PrintCapture cap;
        Simula usuario({}, {}, Preenche({QString(), "2"}, "3", "JUNTAR COM A 3"));
        QVERIFY(ComandoMudaMesa("000001", nullptr));
        QCOMPARE(usuario.supervisor, 0);
        QCOMPARE(script.Questions(), QStringList{"Deseja imprimir comprovante ?"});
        QCOMPARE(script.Notices(), QStringList{});

        QCOMPARE(Linhas("select mesa, coalesce(valor, 0), coalesce(pagamentoanti, ''), vendedor, status from cabmesa "
                        "order by mesa"),
                 (QStringList{"000003|15|01 DINHEIRO|8|1", "000009|0||7|0"}));
        QCOMPARE(Linhas("select id from mesa where mesa = '000003' order by id"), antes);
        QCOMPARE(Le("select count(*) from mesa where mesa = '000009'").toInt(), 1);
        QCOMPARE(Linhas("select mesa from cozinha2 order by id"), (QStringList{"000003", "000002", "000009"}));
        QCOMPARE(Le("select count(*) from acompmesa").toInt(), 1);
        QCOMPARE(Le("select count(*) from log").toInt(), 0);

        const QString tracos(38, '-');
        const QString pizza = "1 PIZZA GRANDE CALABR   42,50   42,50";
        QCOMPARE(cap.jobs.size(), 1);
        QCOMPARE(cap.Last().text,
                 (QStringList{"******      TROCA DE MESA      ******", "BAR DO ZE", tracos,
                              "Mesa :000003", "Garcom :JOAO", "Observacao:", " JUNTAR COM A 3", tracos,
                              "****  Transferido da MESA :000001 000002   ****", pizza, pizza, pizza, tracos,
                              "Total" + QString(23, ' ') + "   127,50"}));
    }

    // A new name: the target is opened at confirmation and the table moves there.
    void moveToANewName()
    {
        DB_FIXTURE(fx);
        Mesas();
        Dialogs::Script script;  // open it: default Yes; print: default No
        PrintCapture cap;
        Simula usuario({}, {}, Preenche({}, "varanda"));
        QVERIFY(ComandoMudaMesa("000002", nullptr));
        QCOMPARE(script.Questions(), (QStringList{"Mesa não foi aberta, dejesa abrir?", "Deseja imprimir comprovante ?"}));
        QCOMPARE(Linhas("select mesa, cliente, taxa, couver, valor, status, iif(hora is null, 0, 1), iif(data is null, 0, 1), "
                        "vendedor from cabmesa where mesa = 'VARANDA'"),
                 QStringList{"VARANDA|1|N|N|5|0|1|1|7"});
        QCOMPARE(Le("select count(*) from cabmesa where mesa = '000002'").toInt(), 0);
        QCOMPARE(Linhas("select mesa, quant from mesa where codigo = '20' order by id"),
                 (QStringList{"000001|0.5", "VARANDA|2"}));
        QCOMPARE(cap.jobs.size(), 0);
    }

    // A table moved onto a name not yet open keeps its waiter: the new header takes
    // the waiter of the first source that has one, and the sale of the new table
    // books him, as its items carry him.
    void newTargetKeepsTheWaiter_data()
    {
        QTest::addColumn<QStringList>("origens");
        QTest::addColumn<int>("vendedor");
        QTest::newRow("one table") << QStringList{"000002"} << 7;
        QTest::newRow("the first source has none") << QStringList{"000001", "000003"} << 8;
    }
    void newTargetKeepsTheWaiter()
    {
        QFETCH(QStringList, origens);
        QFETCH(int, vendedor);
        DB_FIXTURE(fx);
        fx.Write("bares/setup.INI", {"", "", "", "", "", "", "N"});  // this terminal prints no receipt
        Mesas();
        Logon->Executa("update cabmesa set vendedor = null where mesa = '000001'");
        Logon->Executa("update contcaixa set caixa = 4");
        for (const char* codigo : {"10", "20", "30"})
            Logon->Executa("insert into produtos (codigo, nome, valor) values (?, 'P', 1)", {QString(codigo)});
        QCOMPARE(int(TrocaMesa(origens, "VARANDA", *Logon, QDateTime::currentDateTime()).estado), int(Troca::Feita));
        QCOMPARE(Le("select vendedor from cabmesa where mesa = 'VARANDA'").toInt(), vendedor);

        CodigoEscolhido = "VARANDA";
        Dialogs::Script script;
        PrintCapture cap;
        TFormFecCom f;
        f.Edit30->setText("1");
        f.Edit30Exit();
        f.Edit31->setText(f.Label15->text().trimmed());
        f.BitBtn6Click();
        f.BitBtn3Click();
        QCOMPARE(script.Texts(), QStringList{});
        QCOMPARE(f.result(), int(QDialog::Accepted));
        QCOMPARE(Linhas("select vendedor from fatura"), QStringList{QString::number(vendedor)});
    }

    // The target and the reason typed key by key, Enter between them: no question of
    // the target comes up while the reason is typed (it took the first word); it
    // comes at "Confirmar", and the note carries the whole reason.
    void reasonTypedAfterTheTarget()
    {
        DB_FIXTURE(fx);
        Mesas();
        fx.Write("bares/setup.INI", Setup("Visualizar"));
        Dialogs::Script script;
        script.Answer(true).Answer(true);  // open it, print the note
        PrintCapture cap;
        QStringList antes;
        Simula usuario({}, {}, [&](QDialog& d) {
            auto* f = qobject_cast<TFormMudaMesa*>(&d);
            if (!f || !Ativa(*f))
                return int(QDialog::Rejected);
            Digita({"<clique:Edit2>", "varanda", "<Enter>", "cliente mudou"}, {{"Edit2", f->Edit2}});
            antes = script.Texts();
            QTest::mouseClick(f->BitBtn1, Qt::LeftButton);
            return f->result();
        });
        QVERIFY(ComandoMudaMesa("000002", nullptr));
        QCOMPARE(antes, QStringList{});
        QCOMPARE(script.Questions(), (QStringList{"Mesa não foi aberta, dejesa abrir?", "Deseja imprimir comprovante ?"}));
        QCOMPARE(Linhas("select mesa, quant from mesa where codigo = '20' order by id"),
                 (QStringList{"000001|0.5", "VARANDA|2"}));
        QCOMPARE(cap.jobs.size(), 1);
        QVERIFY(cap.Last().text.contains(" CLIENTE MUDOU"));
        QVERIFY(cap.Last().text.contains("****  Transferido da MESA :000002    ****"));
    }

    // Refused moves change nothing; a name the user can correct leaves "Confirmar" usable.
    void refusalsChangeNothing_data()
    {
        QTest::addColumn<QStringList>("origens");
        QTest::addColumn<QString>("destino");
        QTest::addColumn<QStringList>("perguntas");
        QTest::addColumn<QStringList>("avisos");
        QTest::addColumn<bool>("habilitado");
        const QStringList abrir{"Mesa não foi aberta, dejesa abrir?"};
        QTest::newRow("blank target") << QStringList{} << "  " << QStringList{}
                                      << QStringList{TFormMudaMesa::kDestinoEmBranco} << true;
        QTest::newRow("target is source 1 as typed") << QStringList{} << "1" << QStringList{}
                                                     << QStringList{TFormMudaMesa::kNomesIguais} << true;
        QTest::newRow("target is source 4") << QStringList{QString(), "2", QString(), "000003"} << "3"
                                            << QStringList{} << QStringList{TFormMudaMesa::kNomesIguais} << true;
        QTest::newRow("name too long") << QStringList{} << "MESA DA VARANDA" << QStringList{}
                                       << QStringList{TFormBalcao::kNomeLongo} << true;
        QTest::newRow("target not opened") << QStringList{} << "000004" << abrir
                                           << QStringList{TFormMudaMesa::kNaoLocalizada} << false;
    }
    void refusalsChangeNothing()
    {
        QFETCH(QStringList, origens);
        QFETCH(QString, destino);
        QFETCH(QStringList, perguntas);
        QFETCH(QStringList, avisos);
        QFETCH(bool, habilitado);
        DB_FIXTURE(fx);
        Mesas();
        const QStringList antes = Estado();
        Dialogs::Script script;
        script.Answer(false);  // the target question, where it comes
        bool botao = !habilitado;
        Simula usuario({}, {}, Preenche(origens, destino, {}, &botao));
        QVERIFY(!ComandoMudaMesa("000001", nullptr));
        QCOMPARE(script.Questions(), perguntas);
        QCOMPARE(script.Notices(), avisos);
        QCOMPARE(botao, habilitado);
        QCOMPARE(Estado(), antes);
        // The move itself refuses the same names whatever field they came from.
        QCOMPARE(int(TrocaMesa({"000002", "", "000003"}, "000003", *Logon).estado), int(Troca::DestinoIgualOrigem));
        QCOMPARE(int(TrocaMesa({"000002"}, " ", *Logon).estado), int(Troca::DestinoEmBranco));
        QCOMPARE(Estado(), antes);
    }

    // Leaving the fields: source 1 must exist; the target must differ from every
    // source; a blank target asks nothing; a missing one is opened on Yes.
    void fieldExits()
    {
        DB_FIXTURE(fx);
        Mesas();
        Dialogs::Script script;
        TFormMudaMesa f;
        f.Edit1->setText("7");
        f.Edit1Exit();
        QCOMPARE(f.Edit1->text(), QString("000007"));
        QCOMPARE(script.Notices(), QStringList{TFormMudaMesa::kNaoLocalizadaOrigem});
        f.Edit1->setText(" 000001 ");
        f.Edit1Exit();
        QCOMPARE(f.Origem.size(), 3);  // 3 units of the pizza, none of the half coke
        QCOMPARE(f.Origem[0].nomep, QString("PIZZA GRANDE CALABRESA"));
        f.Edit2->setText("");
        f.Edit2Exit();
        f.Edit6->setText("ABC");
        f.Edit2->setText("abc ");
        f.Edit2Exit();
        QCOMPARE(script.Notices().last(), TFormMudaMesa::kNomesIguais);
        QCOMPARE(script.Questions(), QStringList{});
        f.Edit6->clear();
        f.Edit2->setText("12");
        f.Edit2Exit();
        QCOMPARE(script.Questions(), QStringList{"Mesa não foi aberta, dejesa abrir?"});
        // Agreed to, it is opened only with the move.
        QCOMPARE(Le("select count(*) from cabmesa where mesa = '000012'").toInt(), 0);
        QCOMPARE(script.Notices().size(), 2);
    }

    // A target not yet open, on every road to "Confirmar" or "Retornar": the question
    // comes once and never under a press on "Confirmar" (a real question box there
    // would swallow the click); the move goes on with that one answer, and only the
    // move opens the target.
    void newTargetOnEveryRoad_data()
    {
        QTest::addColumn<QStringList>("teclas");
        QTest::addColumn<QString>("botao");  // "Confirmar" pressed and released, "Enter" on it, "Retornar" clicked
        QTest::addColumn<bool>("movida");
        const QStringList alvo{"<clique:Edit2>", "varanda"};
        QTest::newRow("press on Confirmar from the reason")
            << alvo + QStringList{"<Enter>", "cliente mudou"} << "Confirmar" << true;
        QTest::newRow("press on Confirmar from the target") << alvo << "Confirmar" << true;
        QTest::newRow("Enter through the reason onto Confirmar") << alvo + QStringList{"<Enter>", "<Enter>"} << "Enter"
                                                                 << true;
        QTest::newRow("agreed on leaving, then Confirmar") << alvo + QStringList{"<clique:Edit1>"} << "Confirmar"
                                                           << true;
        QTest::newRow("agreed on leaving, then Retornar") << alvo + QStringList{"<clique:Edit1>"} << "Retornar"
                                                          << false;
        QTest::newRow("Tab onto Confirmar, then Retornar") << alvo + QStringList{"<Tab>", "<Tab>"} << "Retornar"
                                                           << false;
        QTest::newRow("Retornar clicked from the target") << alvo << "Retornar" << false;
    }
    void newTargetOnEveryRoad()
    {
        QFETCH(QStringList, teclas);
        QFETCH(QString, botao);
        QFETCH(bool, movida);
        DB_FIXTURE(fx);
        Mesas();
        const QStringList antes = Estado();
        Dialogs::Script script;  // open it: default Yes; print: default No
        QStringList naPressao;
        Simula usuario({}, {}, [&](QDialog& d) {
            auto* f = qobject_cast<TFormMudaMesa*>(&d);
            if (!f || !Ativa(*f))
                return int(QDialog::Rejected);
            Digita(teclas, {{"Edit1", f->Edit1}, {"Edit2", f->Edit2}});
            if (botao == "Confirmar") {
                const QStringList antesDaPressao = script.Texts();
                QTest::mousePress(f->BitBtn1, Qt::LeftButton);
                QCoreApplication::processEvents();  // the exit steps the press set going
                naPressao = script.Texts().mid(antesDaPressao.size());
                QTest::mouseRelease(f->BitBtn1, Qt::LeftButton);
            } else if (botao == "Enter") {
                if (QApplication::focusWidget() != f->BitBtn1)
                    return int(QDialog::Rejected);
                QTest::keyClick(f->BitBtn1, Qt::Key_Return);
            } else {
                QTest::mousePress(f->BitBtn2, Qt::LeftButton);
                QCoreApplication::processEvents();  // the exit steps the press set going
                QTest::mouseRelease(f->BitBtn2, Qt::LeftButton);
            }
            return f->result();
        });
        QCOMPARE(ComandoMudaMesa("000002", nullptr), movida);
        QCOMPARE(script.Notices(), QStringList{});
        if (!movida) {
            // Asked only where the target was left for another field.
            QCOMPARE(script.Questions().size(), teclas.contains("<clique:Edit1>") ? 1 : 0);
            QCOMPARE(Estado(), antes);
            return;
        }
        QCOMPARE(naPressao, QStringList{});
        QCOMPARE(script.Questions(), (QStringList{"Mesa não foi aberta, dejesa abrir?", "Deseja imprimir comprovante ?"}));
        QCOMPARE(Linhas("select mesa, cliente, taxa, couver, valor from cabmesa where mesa = 'VARANDA'"),
                 QStringList{"VARANDA|1|N|N|5"});
        QCOMPARE(Linhas("select mesa, quant from mesa where codigo = '20' order by id"),
                 (QStringList{"000001|0.5", "VARANDA|2"}));
    }

    // Without SCC4 bit 8 the supervisor's bit 4096 decides.
    void rights_data()
    {
        QTest::addColumn<int>("scc4");
        QTest::addColumn<int>("sistema");
        QTest::addColumn<int>("supervisor");
        QTest::addColumn<QStringList>("avisos");
        QTest::addColumn<int>("janelas");
        QTest::newRow("SCC4 bit 8") << 8 << 0 << 0 << QStringList{} << 1;
        QTest::newRow("supervisor with bit 4096") << 0 << 4096 << 1 << QStringList{} << 1;
        QTest::newRow("supervisor without it") << 0 << (8191 & ~4096) << 1
                                               << QStringList{"|    Acesso não autorizado...     |"} << 0;
    }
    void rights()
    {
        QFETCH(int, scc4);
        QFETCH(int, sistema);
        QFETCH(int, supervisor);
        QFETCH(QStringList, avisos);
        QFETCH(int, janelas);
        DB_FIXTURE(fx);
        InsereUsuario(fx.logon(), "CHEFE", "C1", "S", sistema);
        OpcoesSCC4 = scc4;
        Dialogs::Script script;
        Simula usuario("CHEFE", "c1");
        QVERIFY(!ComandoMudaMesa("000001", nullptr));
        QCOMPARE(usuario.supervisor, supervisor);
        QCOMPARE(usuario.janelas, janelas);
        QCOMPARE(script.Notices(), avisos);
        QCOMPARE(MasterLiberado, QString("N"));
    }

    // Another terminal launches onto the source between the move's reads and its
    // writes: the move starts again and takes that item too; nothing is lost or doubled.
    void mergeRacingALaunch()
    {
        DB_FIXTURE(fx);
        Mesas();
        Logon->Executa("update contcaixa set caixa = 7");
        Logon->Executa("insert into produtos (codigo, nome, valor, clas, classe, juntar) "
                       "values ('000012', 'PICANHA', 20, '0', 3, 'N')");
        Logon->Executa("insert into vendedor (codigo, nome) values (7, 'JOAO')");
        auto b = fx.OutroTerminal();
        qint64 lancado = 0;
        int vezes = 0;
        TrocaMesaAntesDeGravar = [&] {
            if (vezes++ > 0)
                return;
            ItemComanda i;
            i.mesa = "2";
            i.garcom = "7";
            i.codigo = "000012";
            i.quantidade = "1";
            i.valor = "20,00";
            i.cozinha = "0";
            i.nome = "PICANHA";
            const ResultadoLancamento r = ConfirmaItem(i, {7, QDateTime::currentDateTime()}, *b);
            QVERIFY2(r.lancado, qPrintable(r.mensagens.join('\n')));
            lancado = r.id;
        };
        const QStringList ids = Linhas("select id from mesa where mesa in ('000001', '000002', '000003') order by id");
        const ResultadoTroca r = TrocaMesa({"000001", "000002"}, "000003", *Logon);
        QCOMPARE(int(r.estado), int(Troca::Feita));
        QCOMPARE(vezes, 2);
        QVERIFY(lancado > 0);
        QCOMPARE(r.itens, 4);
        QCOMPARE(r.antecipado, Decimal::FromInt(15));
        QCOMPARE(Linhas("select id from mesa where mesa = '000003' order by id"),
                 QStringList(ids) << QString::number(lancado));
        QCOMPARE(Le("select count(*) from mesa where mesa in ('000001', '000002')").toInt(), 0);
        QCOMPARE(Linhas("select mesa, valor from cabmesa where mesa <> '000009'"), QStringList{"000003|15"});
    }

    // The target is opened by another terminal while this one opens it: the unique
    // header stands, this terminal goes on with it, and the move completes once.
    void targetOpenedElsewhereMeanwhile()
    {
        DB_FIXTURE(fx);
        Mesas();
        std::atomic<int> passo{0};
        const QString banco = fx.Banco();
        std::thread outro([&] {
            TLogon c;
            if (!c.Conecta(banco)) {
                passo = -1;
                return;
            }
            {
                Transacao t(c);
                c.Executa("insert into cabmesa (mesa, vendedor, cliente, taxa, couver) values ('BAR', 3, 0, 'S', 'N')");
                passo = 1;
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                t.Commit();
            }
            c.Desconecta();
        });
        while (passo == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        QCOMPARE(int(passo), 1);
        const AberturaDestino a = AbreDestino("BAR", QDateTime::currentDateTime(), *Logon);
        outro.join();
        QCOMPARE(int(a), int(AberturaDestino::JaAberta));
        QCOMPARE(int(TrocaMesa({"000002"}, "BAR", *Logon).estado), int(Troca::Feita));
        QCOMPARE(Linhas("select mesa, vendedor, valor from cabmesa where mesa in ('BAR', '000002')"),
                 QStringList{"BAR|3|5"});
        QCOMPARE(Le("select count(*) from mesa where mesa = 'BAR'").toInt(), 1);
    }

    // Two terminals move a table each onto one table not yet open: the first opens it
    // and holds its move open until the second's opening waits on the unique name;
    // the second then lands on that header. One header, the items and advances of both.
    void twoMovesOntoOneNewTable()
    {
        DB_FIXTURE(fx);
        Mesas();
        const QStringList itens = Linhas("select id from mesa where mesa in ('000001', '000002') order by id");
        const QString banco = fx.Banco();
        const auto principal = std::this_thread::get_id();
        std::atomic<bool> terminou{false}, esperou{false};
        std::atomic<int> passo{0};
        std::atomic<qint64> dela{0};
        // Runs in the other terminal's move, its new header inserted and not committed.
        TrocaMesaAntesDeGravar = [&] {
            if (std::this_thread::get_id() == principal)
                return;
            TLogon olho;
            if (!olho.Conecta(banco))
                return;
            passo = 1;
            while (!terminou
                   && olho.Valor("select count(*) from MON$STATEMENTS where MON$STATE = 1 and "
                                 "MON$ATTACHMENT_ID not in (current_connection, ?) and "
                                 "MON$SQL_TEXT containing 'insert into cabmesa'",
                                 {qint64(dela)})
                              .toInt()
                          == 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            esperou = !terminou;
            olho.Desconecta();
        };
        Troca outra = Troca::Conflito;
        std::thread outro([&] {
            TLogon c;
            if (!c.Conecta(banco)) {
                passo = -1;
                return;
            }
            dela = c.Valor("select current_connection from rdb$database").toLongLong();
            outra = TrocaMesa({"000001"}, "NOVA", c, QDateTime::currentDateTime()).estado;
            c.Desconecta();
        });
        while (passo == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::optional<ResultadoTroca> r;
        QString erro;
        if (passo == 1) {
            try {
                r = TrocaMesa({"000002"}, "NOVA", *Logon, QDateTime::currentDateTime());
            } catch (const SqlError& e) {
                erro = e.Text();
            }
        }
        terminou = true;
        outro.join();
        QCOMPARE(int(passo), 1);
        QVERIFY(esperou);
        QCOMPARE(int(outra), int(Troca::Feita));
        QCOMPARE(erro, QString());
        QVERIFY(r);
        QCOMPARE(int(r->estado), int(Troca::Feita));
        QCOMPARE(Linhas("select mesa, valor from cabmesa where mesa in ('NOVA', '000001', '000002')"),
                 QStringList{"NOVA|15"});
        QCOMPARE(Linhas("select id from mesa where mesa = 'NOVA' order by id"), itens);
    }

    // The service screen's "Troca de Mesa" opens the dialog on the table in Edit1.
    void serviceScreenButton()
    {
        DB_FIXTURE(fx);
        Mesas();
        Logon->Executa("update empresa set scc4 = 8");
        Janelas::RegistraTodas();
        Dialogs::Script script;
        TFormBalcao tela;
        tela.Edit1->setText("000002");
        QString preset;
        Simula usuario({}, {}, [&](QDialog& d) {
            if (auto* f = qobject_cast<TFormMudaMesa*>(&d))
                preset = f->Edit1->text();
            return Preenche({}, "000001")(d);
        });
        tela.SpeedButton24Click();
        QCOMPARE(preset, QString("000002"));
        QCOMPARE(Linhas("select mesa, valor from cabmesa where mesa in ('000001', '000002')"),
                 QStringList{"000001|15"});
    }
};

KESTROM_DB_TEST(TestMudaMesa)
#include "TestMudaMesa.moc"
