#include "delivery/FormEntregador.h"
#include "finance/FormCentroCusto.h"
#include "foundation/AlteradoEmOutroTerminal.h"
#include "foundation/FormBusca.h"
#include "foundation/FormCliente.h"
#include "foundation/FormComplemento.h"
#include "foundation/FormEmpresa.h"
#include "foundation/FormFPaga.h"
#include "foundation/FormForne.h"
#include "foundation/Grade.h"
#include "foundation/FormLcPro.h"
#include "foundation/FormProd.h"
#include "foundation/FormTipos.h"
#include "foundation/FormVendedor.h"
#include "foundation/Janelas.h"
#include "foundation/Logon.h"
#include "foundation/Shared.h"
#include "platform/Dialogs.h"
#include "platform/Modal.h"
#include "support/CorridaGeraId.h"
#include "support/DbFixture.h"
#include "support/TestRegistry.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {
QString Texto(const QString& sql) { return Logon->Valor(sql).toString(); }
int Conta(const QString& sql) { return Logon->Valor(sql).toInt(); }

// The window on screen with the focus in it, as the user has it.
bool Mostra(QDialog& f)
{
    f.show();
    return QTest::qWaitForWindowActive(&f);
}

// Types over what the field holds, as a user who clicks into it and retypes.
void Redigita(QLineEdit* e, const QString& texto)
{
    QTest::mouseClick(e, Qt::LeftButton);
    e->selectAll();
    QTest::keyClicks(e, texto);
}

// Presses "Novo" in the search a register opens first; false when it offered none.
bool PedeNovo(QDialog& d)
{
    QPushButton* novo = nullptr;
    if (auto* b = qobject_cast<TFormBusca*>(&d))
        novo = b->BotaoNovo;
    else if (auto* l = qobject_cast<TFormLcPro*>(&d))
        novo = l->BotaoNovo;
    if (!novo)
        return false;
    novo->click();
    return true;
}

// Answers the search that a register opens first by pressing its "Novo".
struct NovoNaBusca {
    bool ofereceu = false;
    Modal::Override o{[this](QDialog& d) {
        ofereceu = PedeNovo(d);
        return d.result();
    }};
};
}  // namespace

// A record begun with "Novo" keeps every key typed after the code, and nothing is
// written before the save; the searches that open first offer "Novo".
class TestRegistrosNovo : public QObject {
    Q_OBJECT
private slots:
    void init() { NomeOperador = "MARIA"; }

    void funcionario()
    {
        DB_FIXTURE(fx);
        Logon->Executa("insert into VENDEDOR (ID, CODIGO, NOME) values (1, 1, 'ANA')");
        Dialogs::Script s;
        TFormVendedor f;
        QVERIFY(Mostra(f));
        QTest::mouseClick(f.SpeedButton1, Qt::LeftButton);
        QCOMPARE(f.Edit1->text(), QString("000002"));
        QCOMPARE(f.focusWidget(), f.Edit1);
        QTest::keyClick(f.Edit1, Qt::Key_Return);
        QVERIFY(s.Questions().isEmpty());  // no question to take the keys typed next
        QCOMPARE(f.focusWidget(), f.DBEdit3);  // the name, as Enter walks on
        QTest::keyClicks(f.DBEdit3, "joao");
        QTest::keyClick(f.DBEdit3, Qt::Key_Tab);
        QCOMPARE(f.focusWidget(), f.DBEdit4);
        QTest::keyClicks(f.DBEdit4, "rua a");
        QTest::mouseClick(f.DBEdit1, Qt::LeftButton);
        QTest::keyClicks(f.DBEdit1, "13 5555");
        QCOMPARE(Conta("select count(*) from VENDEDOR"), 1);
        QTest::mouseClick(f.SpeedButton8, Qt::LeftButton);
        QCOMPARE(Texto("select NOME || '|' || ENDERECO || '|' || FONE from VENDEDOR where CODIGO = 2"),
                 QString("JOAO|RUA A|13 5555"));
        QVERIFY(s.shown.isEmpty());

        // A code typed by hand still asks first (default No: nothing created).
        Redigita(f.Edit1, "77");
        QTest::keyClick(f.Edit1, Qt::Key_Return);
        QCOMPARE(s.Questions(), QStringList{"Vendedor Nao Cadastrado"});
        QVERIFY(f.Edit1->text().isEmpty());
        QCOMPARE(Conta("select count(*) from VENDEDOR"), 2);
    }

    void clienteDesdeABusca()
    {
        DB_FIXTURE(fx);  // holds the consumer, customer 1
        Dialogs::Script s;
        NovoNaBusca busca;
        TFormCliente f;
        QVERIFY(Mostra(f));  // opens on the search, whose "Novo" is pressed
        QVERIFY(busca.ofereceu);
        QCOMPARE(f.Edit1->text(), QString("000002"));
        QVERIFY(f.DBEdit1->text().isEmpty());
        QCOMPARE(f.focusWidget(), f.Edit1);
        QTest::keyClick(f.Edit1, Qt::Key_Return);
        QVERIFY(s.Questions().isEmpty());
        QCOMPARE(f.focusWidget(), f.DBEdit1);
        QTest::keyClicks(f.DBEdit1, "maria jose");
        QTest::keyClick(f.DBEdit1, Qt::Key_Return);
        QTest::keyClicks(f.DBEdit2, "rua b, 10");
        QCOMPARE(Conta("select count(*) from CLIENTES"), 1);
        QTest::mouseClick(f.BitBtn2, Qt::LeftButton);
        QCOMPARE(s.Notices(), QStringList{"   Comando executado com sucesso...   "});
        QCOMPARE(Texto("select NOME || '|' || ENDERECO || '|' || OPERADOR from CLIENTES where CODIGO = 2"),
                 QString("MARIA JOSE|RUA B, 10|MARIA"));
    }

    void produtoDesdeABusca()
    {
        DB_FIXTURE(fx);
        Logon->Executa("insert into TIPOS (ID, CODIGO, NOME) values (GEN_ID(OUTROS,1), 3, 'BEBIDAS')");
        Janelas::RegistraModal<TFormLcPro>("TFormLcPro");  // the real search, whatever another class left
        Dialogs::Script s;
        NovoNaBusca busca;
        TFormProd f;
        QVERIFY(Mostra(f));
        QVERIFY(busca.ofereceu);
        QCOMPARE(f.Edit1->text(), QString("000001"));
        QCOMPARE(f.focusWidget(), f.Edit1);
        QTest::keyClick(f.Edit1, Qt::Key_Return);
        QVERIFY(s.Questions().isEmpty());
        QCOMPARE(f.focusWidget(), f.DBLookupComboBox1);
        QCOMPARE(Conta("select count(*) from PRODUTOS"), 0);  // on screen only, until saved
        QTest::keyClick(f.DBLookupComboBox1, Qt::Key_Down);
        QCOMPARE(f.DBLookupComboBox1->currentText(), QString("BEBIDAS"));
        QTest::keyClick(f.DBLookupComboBox1, Qt::Key_Return);
        QTest::keyClicks(f.DBEdit2, "coca lata");
        QTest::keyClick(f.DBEdit2, Qt::Key_Tab);
        QCOMPARE(f.focusWidget(), f.DBEdit4);
        QTest::keyClicks(f.DBEdit4, "un");
        QTest::mouseClick(f.DBEdit8, Qt::LeftButton);
        QTest::keyClicks(f.DBEdit8, "5,50");
        QTest::mouseClick(f.SpeedButton7, Qt::LeftButton);
        QCOMPARE(Texto("select CLASSE || '|' || NOME || '|' || UNIDADE || '|' || VALOR || '|' || COMPOSICAO "
                       "from PRODUTOS where CODIGO = '000001'"),
                 QString("3|COCA LATA|UN|5.500|N"));
        QVERIFY(f.Panel2->isVisible());
        QCOMPARE(f.focusWidget(), f.Edit2);
        QTest::keyClicks(f.Edit2, "24");
        QTest::keyClick(f.Edit2, Qt::Key_Return);
        QTest::keyClick(f.BitBtn3, Qt::Key_Return);
        QCOMPARE(Texto("select ENTRADA || '' from ESTFIC where CODIGO = '000001'"), QString("24.000"));
        QVERIFY(s.shown.isEmpty());

        // A code typed by hand asks (default Yes), and still writes nothing until saved:
        // leaving with "Retornar" leaves no empty product behind.
        Redigita(f.Edit1, "77");
        QTest::keyClick(f.Edit1, Qt::Key_Return);
        QCOMPARE(s.Questions(), QStringList{"Produto nao Localizado, Cadastra?"});
        QVERIFY(f.DBEdit2->text().isEmpty());
        QTest::mouseClick(f.SpeedButton4, Qt::LeftButton);
        QVERIFY(!f.isVisible());
        QCOMPARE(Conta("select count(*) from PRODUTOS"), 1);
    }

    // A new product not saved yet: deleting it only drops it; adding an ingredient saves it first.
    void produtoNovoExcluidoOuComIngrediente()
    {
        DB_FIXTURE(fx);
        Logon->Executa("insert into PRODUTOS (ID, CODIGO, NOME) values (GEN_ID(PRODUTOS,1), '000005', 'AGUA')");
        Dialogs::Script s;
        s.Answer(true);
        TFormProd f;
        f.SpeedButton1Click();
        f.Edit1Exit();
        QCOMPARE(f.Edit1->text(), QString("000006"));
        f.SpeedButton2Click();
        QCOMPARE(s.Questions(), QStringList{"Deseja Excluir Este Registro ?"});
        QCOMPARE(f.Edit1->text(), QString("000005"));
        QCOMPARE(Conta("select count(*) from PRODUTOS"), 1);

        f.SpeedButton1Click();
        f.Edit1Exit();
        f.DBEdit2->setText("SUCO");
        QTest::keyClicks(f.Edit3, "laranja");
        f.SpeedButton6Click();
        QCOMPARE(Texto("select p.NOME || '|' || a.PRODUTO from PRODUTOS p join ACOMPANHA a on a.CODIGO = p.CODIGO"),
                 QString("SUCO|LARANJA"));
    }

    void formaDePagamentoNovaComBX()
    {
        DB_FIXTURE(fx);
        Logon->Executa("delete from FORMAPAGA");
        Logon->Executa("insert into FORMAPAGA (ID, CD, NOME, BX) values (GEN_ID(FORMAPAGA,1), 1, 'DINHEIRO', 'S')");
        Dialogs::Script s;
        TFormFPaga f;
        QVERIFY(Mostra(f));
        QCOMPARE(f.Edit3->text(), QString("S"));
        QTest::mouseClick(f.SpeedButton1, Qt::LeftButton);
        QCOMPARE(f.Edit1->text(), QString("02"));
        QVERIFY(f.Edit3->text().isEmpty());  // not the previous form's flag
        QTest::keyClick(f.Edit1, Qt::Key_Return);
        QTest::keyClicks(f.Edit2, "pix");
        QTest::keyClick(f.Edit2, Qt::Key_Return);
        QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
        QCOMPARE(s.Notices(), QStringList{"  Informe BX (S ou N)  "});
        QCOMPARE(Conta("select count(*) from FORMAPAGA"), 1);
        QCOMPARE(f.focusWidget(), f.Edit3);
        QTest::keyClicks(f.Edit3, "s");
        QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
        QCOMPARE(Texto("select NOME || BX from FORMAPAGA where CD = 2"), QString("PIXS"));
    }

    void complementoNovoComOGrupoMostrado()
    {
        DB_FIXTURE(fx);
        Logon->Executa("insert into TIPOS (ID, CODIGO, NOME) values (GEN_ID(OUTROS,1), 1, 'LANCHES')");
        Logon->Executa("insert into TIPOS (ID, CODIGO, NOME) values (GEN_ID(OUTROS,1), 2, 'PIZZAS')");
        Logon->Executa("insert into COMPLEMENTO (ID, CODIGO, NOME, GRUPO, VALOR) values (GEN_ID(OUTROS,1), 1, 'OVO', 2, 1)");
        Dialogs::Script s;
        TFormComplemento f;
        QVERIFY(Mostra(f));
        QCOMPARE(f.DBLookupComboBox1->currentText(), QString("PIZZAS"));
        QTest::mouseClick(f.SpeedButton1, Qt::LeftButton);
        QCOMPARE(f.DBLookupComboBox1->currentIndex(), -1);  // no group shown that would not be saved
        QTest::keyClick(f.Edit1, Qt::Key_Return);
        QTest::keyClicks(f.Edit2, "queijo");
        QTest::keyClick(f.Edit2, Qt::Key_Return);
        QTest::keyClicks(f.Edit3, "1");
        QCOMPARE(f.DBLookupComboBox1->currentText(), QString("LANCHES"));
        QTest::keyClick(f.Edit3, Qt::Key_Return);
        QTest::keyClicks(f.Edit4, "2,5");
        QTest::keyClick(f.Edit4, Qt::Key_Return);
        QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
        QCOMPARE(Texto("select NOME || '|' || GRUPO || '|' || cast(VALOR as numeric(9,2)) from COMPLEMENTO where CODIGO = 2"),
                 QString("QUEIJO|1|2.50"));
        QVERIFY(s.shown.isEmpty());
    }

    void empresaCancelaAEdicao()
    {
        DB_FIXTURE(fx);
        Logon->Executa("update EMPRESA set FAX = '1111'");
        FaxEmpresa = "antes";
        TFormEmpresa f;
        QVERIFY(Mostra(f));
        Redigita(f.DBEdit9, "9999");
        QTest::mouseClick(f.BitBtn2, Qt::LeftButton);
        QCOMPARE(f.result(), int(QDialog::Rejected));
        QVERIFY(!f.isVisible());
        QCOMPARE(Texto("select FAX from EMPRESA"), QString("1111"));
        QCOMPARE(FaxEmpresa, QString("antes"));
    }
};
KESTROM_DB_TEST(TestRegistrosNovo)

namespace {
// A register for the two-terminal cases: its window, its code and save widgets, the
// field both terminals change, its caption and the stored column.
struct Alteravel {
    std::function<std::unique_ptr<QDialog>()> abre;
    void (*carrega)(QDialog&, const QString& codigo);  // the record with that code on show
    QLineEdit* (*campo)(QDialog&);
    QAbstractButton* (*grava)(QDialog&);
    QString legenda, coluna;
    const char* seed;  // two records, codes 5 and 6
    QAbstractButton* (*exclui)(QDialog&);
    const char* salvaOutro;  // another terminal's save of record 5: the field becomes "DE A"
};
template <class F>
F& Como(QDialog& d) { return static_cast<F&>(d); }

// A register with a code field: the code typed there and Enter.
template <class F>
void PeloCodigo(QDialog& d, const QString& codigo)
{
    Redigita(Como<F>(d).Edit1, codigo);
    QTest::keyClick(Como<F>(d).Edit1, Qt::Key_Return);
}

// A statement register: a click on the grid's row of that code.
template <class F>
void PelaGrade(QDialog& d, const QString& codigo)
{
    Cadastro::Grade* g = Como<F>(d).DBGrid1;
    const bool achou = g->Posiciona(QStringLiteral("CODIGO"), codigo) || g->Posiciona(QStringLiteral("CD"), codigo);
    QVERIFY(achou);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(g->item(g->currentRow(), 0)).center());
}

const Alteravel kAlteraveis[] = {
    {[] { return std::unique_ptr<QDialog>(new TFormProd); }, PeloCodigo<TFormProd>,
     [](QDialog& d) { return Como<TFormProd>(d).DBEdit2; },
     [](QDialog& d) -> QAbstractButton* { return Como<TFormProd>(d).SpeedButton7; }, "Produto",
     "select NOME from PRODUTOS where CODIGO = '000005'",
     "insert into PRODUTOS (ID, CODIGO, NOME, COMPOSICAO, JUNTAR) select GEN_ID(PRODUTOS,1), '00000' || c, 'ARROZ ' || c, "
     "'N', 'N' from (select 5 c from rdb$database union all select 6 from rdb$database)",
     [](QDialog& d) -> QAbstractButton* { return Como<TFormProd>(d).SpeedButton2; },
     "update PRODUTOS set NOME = 'DE A' where CODIGO = '000005'"},
    {[] { return std::unique_ptr<QDialog>(new TFormCliente); }, PeloCodigo<TFormCliente>,
     [](QDialog& d) { return Como<TFormCliente>(d).DBEdit2; },
     [](QDialog& d) -> QAbstractButton* { return Como<TFormCliente>(d).BitBtn2; }, "Endereço",
     "select ENDERECO from CLIENTES where CODIGO = 5",
     "insert into CLIENTES (ID, CODIGO, NOME, OPERADOR) select 1, c, 'CLIENTE ' || c, 'MARIA' "
     "from (select 5 c from rdb$database union all select 6 from rdb$database)",
     [](QDialog& d) -> QAbstractButton* { return Como<TFormCliente>(d).SpeedButton3; },
     "update CLIENTES set ENDERECO = 'DE A' where CODIGO = 5"},
    {[] { return std::unique_ptr<QDialog>(new TFormVendedor); }, PeloCodigo<TFormVendedor>,
     [](QDialog& d) { return Como<TFormVendedor>(d).DBEdit1; },
     [](QDialog& d) -> QAbstractButton* { return Como<TFormVendedor>(d).SpeedButton8; }, "Telefone",
     "select FONE from VENDEDOR where CODIGO = 5",
     "insert into VENDEDOR (ID, CODIGO, NOME) select 1, c, 'GARCOM ' || c "
     "from (select 5 c from rdb$database union all select 6 from rdb$database)",
     [](QDialog& d) -> QAbstractButton* { return Como<TFormVendedor>(d).SpeedButton3; },
     "update VENDEDOR set FONE = 'DE A' where CODIGO = 5"},
    {[] { return std::unique_ptr<QDialog>(new TFormForne); }, PeloCodigo<TFormForne>,
     [](QDialog& d) { return Como<TFormForne>(d).DBEdit2; },
     [](QDialog& d) -> QAbstractButton* { return Como<TFormForne>(d).BitBtn2; }, "Endereço",
     "select ENDERECO from FORNECEDOR where CODIGO = 5",
     "insert into FORNECEDOR (ID, CODIGO, NOME) select 0, c, 'FORNECEDOR ' || c "
     "from (select 5 c from rdb$database union all select 6 from rdb$database)",
     [](QDialog& d) -> QAbstractButton* { return Como<TFormForne>(d).SpeedButton3; },
     "update FORNECEDOR set ENDERECO = 'DE A' where CODIGO = 5"},
    {[] { return std::unique_ptr<QDialog>(new TFormTipos); }, PelaGrade<TFormTipos>,
     [](QDialog& d) { return Como<TFormTipos>(d).Edit2; },
     [](QDialog& d) -> QAbstractButton* { return Como<TFormTipos>(d).BitBtn1; }, "Nome",
     "select NOME from TIPOS where CODIGO = 5",
     "insert into TIPOS (ID, CODIGO, NOME, ATIVO) select GEN_ID(OUTROS,1), c, 'GRUPO ' || c, 'S' "
     "from (select 5 c from rdb$database union all select 6 from rdb$database)",
     [](QDialog& d) -> QAbstractButton* { return Como<TFormTipos>(d).SpeedButton3; },
     "update TIPOS set NOME = 'DE A' where CODIGO = 5"},
    {[] { return std::unique_ptr<QDialog>(new TFormComplemento); }, PelaGrade<TFormComplemento>,
     [](QDialog& d) { return Como<TFormComplemento>(d).Edit2; },
     [](QDialog& d) -> QAbstractButton* { return Como<TFormComplemento>(d).BitBtn1; }, "Complemento",
     "select NOME from COMPLEMENTO where CODIGO = 5",
     "insert into COMPLEMENTO (ID, CODIGO, NOME, GRUPO, VALOR) select GEN_ID(OUTROS,1), c, 'COMPL ' || c, 0, 1.5 "
     "from (select 5 c from rdb$database union all select 6 from rdb$database)",
     [](QDialog& d) -> QAbstractButton* { return Como<TFormComplemento>(d).SpeedButton3; },
     "update COMPLEMENTO set NOME = 'DE A' where CODIGO = 5"},
    {[] { return std::unique_ptr<QDialog>(new TFormFPaga); }, PelaGrade<TFormFPaga>,
     [](QDialog& d) { return Como<TFormFPaga>(d).Edit2; },
     [](QDialog& d) -> QAbstractButton* { return Como<TFormFPaga>(d).BitBtn1; }, "Nome",
     "select NOME from FORMAPAGA where CD = 5",
     "insert into FORMAPAGA (ID, CD, NOME, BX) select GEN_ID(FORMAPAGA,1), c, 'FORMA ' || c, 'S' "
     "from (select 5 c from rdb$database union all select 6 from rdb$database)",
     [](QDialog& d) -> QAbstractButton* { return Como<TFormFPaga>(d).SpeedButton3; },
     "update FORMAPAGA set NOME = 'DE A' where CD = 5"},
    {[] { return std::unique_ptr<QDialog>(new TFormEntregador); }, PelaGrade<TFormEntregador>,
     [](QDialog& d) { return Como<TFormEntregador>(d).Edit3; },
     [](QDialog& d) -> QAbstractButton* { return Como<TFormEntregador>(d).SpeedButton8; }, "Endereço",
     "select ENDERECO from DELICAD where CODIGO = 5",
     "insert into DELICAD (ID, CODIGO, NOME) select GEN_ID(DELICAD,1), c, 'ENTREGADOR ' || c "
     "from (select 5 c from rdb$database union all select 6 from rdb$database)",
     [](QDialog& d) -> QAbstractButton* { return Como<TFormEntregador>(d).SpeedButton3; },
     "update DELICAD set ENDERECO = 'DE A' where CODIGO = 5"},
};
}  // namespace

// Two terminals on one record of a register: the one that saves second, having
// loaded the record before the other's save, is refused naming the field, as often as
// it tries; what it typed stays on screen and the other's save in the table. Loaded
// again, it saves, and saves again. Deleting the record while the other saves it
// deletes nothing and says why.
class TestRegistroDeOutroTerminal : public QObject {
    Q_OBJECT
private slots:
    void init() { NomeOperador = "MARIA"; }

    void salvaSobreAlteracao_data()
    {
        QTest::addColumn<int>("registro");
        QTest::newRow("produto") << 0;
        QTest::newRow("cliente") << 1;
        QTest::newRow("funcionario") << 2;
        QTest::newRow("fornecedor") << 3;
        QTest::newRow("grupo") << 4;
        QTest::newRow("complemento") << 5;
        QTest::newRow("forma de pagamento") << 6;
        QTest::newRow("entregador") << 7;
    }
    void salvaSobreAlteracao()
    {
        QFETCH(int, registro);
        const Alteravel& r = kAlteraveis[registro];
        DB_FIXTURE(fx);
        Logon->Executa(r.seed);
        Logon->Executa("insert into ESTFIC (ID, CODIGO, DATA, HISTORICO, ENTRADA) "
                       "select GEN_ID(ESTFIC,1), CODIGO, current_date, 'Estoque Inicial', 0 from PRODUTOS");
        auto outro = fx.OutroTerminal();
        Janelas::RegistraModal<TFormLcPro>("TFormLcPro");
        Dialogs::Script s;
        Modal::Override semBusca([](QDialog& d) { return d.result(); });  // the search opened first
        const auto b = r.abre();
        QVERIFY(Mostra(*b));
        r.carrega(*b, "5");
        Redigita(r.campo(*b), "DE B");
        {
            NoTerminal a(*outro);
            const auto fa = r.abre();
            QVERIFY(Mostra(*fa));
            r.carrega(*fa, "5");
            Redigita(r.campo(*fa), "DE A");
            QTest::mouseClick(r.grava(*fa), Qt::LeftButton);
            fa->close();
        }
        b->activateWindow();  // back on B's window
        QVERIFY(QTest::qWaitForWindowActive(b.get()));
        const qsizetype avisos = s.Notices().size();
        QTest::mouseClick(r.grava(*b), Qt::LeftButton);
        QCOMPARE(s.Notices().mid(avisos), QStringList{AlteradoEmOutroTerminal::Recusa({r.legenda})});
        QCOMPARE(r.campo(*b)->text(), QString("DE B"));
        QCOMPARE(Texto(r.coluna), QString("DE A"));
        // Saved again as it stands: the record on show is still the one loaded before.
        QTest::mouseClick(r.grava(*b), Qt::LeftButton);
        QCOMPARE(s.Notices().mid(avisos), QStringList(2, AlteradoEmOutroTerminal::Recusa({r.legenda})));
        QCOMPARE(Texto(r.coluna), QString("DE A"));

        // Another record and back: the record shows A's value, and B's save goes through.
        r.carrega(*b, "6");
        r.carrega(*b, "5");
        QCOMPARE(r.campo(*b)->text(), QString("DE A"));
        Redigita(r.campo(*b), "DE B");
        QTest::mouseClick(r.grava(*b), Qt::LeftButton);
        QCOMPARE(Texto(r.coluna), QString("DE B"));
        // Its own save is no other terminal's: the next change saves as well.
        Redigita(r.campo(*b), "DE B 2");
        QTest::mouseClick(r.grava(*b), Qt::LeftButton);
        QCOMPARE(Texto(r.coluna), QString("DE B 2"));
        QCOMPARE(s.Notices().filter("outro terminal").size(), 2);
    }

    void excluiEnquantoOutroSalva_data() { salvaSobreAlteracao_data(); }
    void excluiEnquantoOutroSalva()
    {
        QFETCH(int, registro);
        const Alteravel& r = kAlteraveis[registro];
        DB_FIXTURE(fx);
        Logon->Executa(r.seed);
        Janelas::RegistraModal<TFormLcPro>("TFormLcPro");
        Dialogs::Script s;
        Modal::Override semBusca([](QDialog& d) { return d.result(); });
        const auto b = r.abre();
        QVERIFY(Mostra(*b));
        r.carrega(*b, "5");
        s.shown.clear();
        s.Answer(true);  // "Deseja Excluir Este Registro ?"
        // The other terminal's save holds the row until this deletion waits for it.
        const CorridaGeraId c = CorreNoGeraId(
            fx.Banco(), [&](TLogon& l) { l.Executa(r.salvaOutro); },
            [&] { QTest::mouseClick(r.exclui(*b), Qt::LeftButton); }, "delete from");
        QVERIFY(c.outroEscreveu);
        QVERIFY(c.esperou);
        QCOMPARE(s.Questions(), QStringList{"Deseja Excluir Este Registro ?"});
        QCOMPARE(s.Notices(), QStringList{AlteradoEmOutroTerminal::RecusaExclusao()});
        QCOMPARE(Texto(r.coluna), QString("DE A"));
    }

    // A cost centre is edited by typing its number over the row on show: a change
    // another terminal saved meanwhile is refused, the typed name kept and the grid
    // showing what is stored, until the fields show the stored row again. Deleting it
    // while the other terminal saves it deletes nothing.
    void centroDeCusto()
    {
        DB_FIXTURE(fx);
        Logon->Executa("insert into CENTROCUSTO (ID, CODIGO, NOME) values (GEN_ID(CENTROCUSTO,1), 5, 'COZINHA')");
        auto outro = fx.OutroTerminal();
        Dialogs::Script s;
        TFormCentroCusto b;
        QVERIFY(Mostra(b));
        QCOMPARE(b.Edit1->text(), QString("5"));
        Redigita(b.Edit2, "DE B");
        {
            NoTerminal a(*outro);
            TFormCentroCusto fa;
            QVERIFY(Mostra(fa));
            Redigita(fa.Edit2, "DE A");
            QTest::mouseClick(fa.BitBtn1, Qt::LeftButton);
        }
        b.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&b));
        QTest::mouseClick(b.BitBtn1, Qt::LeftButton);
        QCOMPARE(s.Notices(), QStringList{AlteradoEmOutroTerminal::Recusa({"Nome do Centro de Custo"})});
        QCOMPARE(b.Edit2->text(), QString("DE B"));
        QCOMPARE(Logon->Valor("select NOME from CENTROCUSTO where CODIGO = 5").toString(), QString("DE A"));
        QTest::mouseClick(b.BitBtn1, Qt::LeftButton);
        QCOMPARE(s.Notices(), QStringList(2, AlteradoEmOutroTerminal::Recusa({"Nome do Centro de Custo"})));
        QCOMPARE(Logon->Valor("select NOME from CENTROCUSTO where CODIGO = 5").toString(), QString("DE A"));

        // "Excluir" answered No shows the stored row: typed over again, it saves.
        s.Answer(false);
        QTest::mouseClick(b.SpeedButton2, Qt::LeftButton);
        QCOMPARE(b.Edit2->text(), QString("DE A"));
        Redigita(b.Edit2, "DE B");
        QTest::mouseClick(b.BitBtn1, Qt::LeftButton);
        QCOMPARE(Logon->Valor("select NOME from CENTROCUSTO where CODIGO = 5").toString(), QString("DE B"));
        QCOMPARE(s.Notices().size(), 2);

        s.Answer(true);
        const CorridaGeraId c = CorreNoGeraId(
            fx.Banco(), [](TLogon& l) { l.Executa("update CENTROCUSTO set NOME = 'DE C' where CODIGO = 5"); },
            [&] { QTest::mouseClick(b.SpeedButton2, Qt::LeftButton); }, "delete from");
        QVERIFY(c.esperou);
        QCOMPARE(s.Notices().mid(2), QStringList{AlteradoEmOutroTerminal::RecusaExclusao()});
        QCOMPARE(Logon->Valor("select NOME from CENTROCUSTO where CODIGO = 5").toString(), QString("DE C"));
    }

    // Another terminal's save of a product turned its blank "não juntar" flag into
    // "N" (the box unticked either way) and its blank promotion price into 0: no
    // field changed, and this terminal's change of the name is saved.
    void produtoComCamposEmBranco()
    {
        DB_FIXTURE(fx);
        Logon->Executa("insert into PRODUTOS (ID, CODIGO, NOME) values (GEN_ID(PRODUTOS,1), '000005', 'ARROZ')");
        Logon->Executa("insert into ESTFIC (ID, CODIGO, DATA, HISTORICO, ENTRADA) "
                       "values (GEN_ID(ESTFIC,1), '000005', current_date, 'Estoque Inicial', 0)");
        auto outro = fx.OutroTerminal();
        Janelas::RegistraModal<TFormLcPro>("TFormLcPro");
        Dialogs::Script s;
        Modal::Override semBusca([](QDialog& d) { return d.result(); });
        TFormProd b;
        QVERIFY(Mostra(b));
        PeloCodigo<TFormProd>(b, "5");
        Redigita(b.DBEdit2, "ARROZ B");
        {
            NoTerminal a(*outro);
            TFormProd fa;
            QVERIFY(Mostra(fa));
            PeloCodigo<TFormProd>(fa, "5");
            Redigita(fa.DBEdit17, "0");
            QTest::mouseClick(fa.SpeedButton7, Qt::LeftButton);
        }
        QCOMPARE(Texto("select JUNTAR || '|' || CUBAGEM from PRODUTOS"), QString("N|0.000"));
        b.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&b));
        QTest::mouseClick(b.SpeedButton7, Qt::LeftButton);
        QCOMPARE(s.Notices(), QStringList{});
        QCOMPARE(Texto("select NOME from PRODUTOS"), QString("ARROZ B"));
    }
};
KESTROM_DB_TEST(TestRegistroDeOutroTerminal)

#include "TestRegistrosNovo.moc"
