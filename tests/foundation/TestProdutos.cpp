/*
 * Tests the product register: the rules for normalizing and refusing a typed code, then the
 * TFormProd window against a database. Helpers insert products and stock movements through the
 * global Logon and read single values back. Two fake window registrations stand in for the product
 * lookup and the composition list, and report through g_escolha and g_composicao. Tests drive the
 * form either by calling its handlers directly or by real key and mouse events on a shown window.
 * They check the notices and questions captured by Dialogs::Script against the rows written. Tests
 * without their own fixture run on a class-wide one.
 */
#include "foundation/AlteradoEmOutroTerminal.h"
#include "foundation/FormProd.h"
#include "foundation/Janelas.h"
#include "foundation/Logon.h"
#include "foundation/Produtos.h"
#include "foundation/Shared.h"
#include "platform/Dialogs.h"
#include "platform/Modal.h"
#include "platform/Relogio.h"
#include "RegistrosTeste.h"
#include "support/DbFixture.h"
#include "support/TestRegistry.h"

#include <QPushButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QPushButton>

namespace {
// Inserts a product with only code, name and composition set; the ID comes from the PRODUTOS
// generator.
void Produto(const QString& codigo, const QString& nome = QString(), const QString& composicao = QStringLiteral("N"))
{
    Logon->Executa("insert into PRODUTOS (ID, CODIGO, NOME, COMPOSICAO) values (GEN_ID(PRODUTOS,1), ?, ?, ?)",
                   {codigo, nome, composicao});
}
// Adds a stock card row. The form shows stock as entries minus exits: 10 and 2.5 give 7,5 in
// saidaDoCodigo.
void Movimento(const QString& codigo, const QString& entrada, const QString& saida)
{
    Logon->Executa("insert into ESTFIC (ID, CODIGO, ENTRADA, SAIDA) values (GEN_ID(ESTFIC,1), ?, ?, ?)",
                   {codigo, entrada, saida});
}
// Both helpers read the first value of a single-row query; Conta turns a null or non-numeric value
// into 0.
int Conta(const QString& sql, const QVariantList& v = {}) { return Logon->Valor(sql, v).toInt(); }
QString Texto(const QString& sql, const QVariantList& v = {}) { return Logon->Valor(sql, v).toString(); }

// What the product lookup and the composition list would hand back, without their windows.
QString g_escolha;
// Receives the fields handed to the composition list, checked after SpeedButton5Click.
QStringList g_composicao;
// Called after RegistraTodas, so these two lambdas are the last entries registered under the two
// names. The lookup sets CodigoEscolhido from g_escolha.
void RegistraFalsos()
{
    Janelas::Registra("TFormLcPro", [](QWidget*) { CodigoEscolhido = g_escolha; });
    Janelas::RegistraCom("TFormKitItens", [](QWidget*, const QStringList& campos) { g_composicao = campos; });
}
}  // namespace

// The code field's rules, without a database.
class TestProdutosCodigo : public QObject {
    Q_OBJECT
private slots:
    void codigo_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("recusa");
        const QString reservado = "          Palavra \"PRATO\" é reservado ao sistema         ";
        // A whole number is trimmed and zero-padded to six digits: " 12 " gives 000012.
        QTest::newRow("whole number") << " 12 " << "000012" << "";
        // A longer number loses its leading zeros and is not padded: 0001234567 gives 1234567.
        QTest::newRow("long number keeps its digits") << "0001234567" << "1234567" << "";
        QTest::newRow("bar code as typed") << "7891234567890" << "7891234567890" << "";
        // Accents are stripped and the apostrophe becomes a point.
        QTest::newRow("accents and apostrophe") << "ÁGUA D'OURO" << "AGUA D.OURO" << "";
        // Normalizing keeps the reserved word as typed; only RecusaCodigo refuses it, in either
        // case.
        QTest::newRow("reserved word") << "PRATO1" << "PRATO1" << reservado;
        QTest::newRow("reserved in small letters") << " prato" << "prato" << reservado;
        // Fifteen characters, one over the limit named in the notice; the code is refused, not
        // cut.
        QTest::newRow("too long for its column") << "ABCDEFGHIJKLMNO" << "ABCDEFGHIJKLMNO"
                                                 << "  O campo \"Codigo\" aceita no máximo 14 caracteres  ";
    }
    // Each row chains both steps: the normalized code is what RecusaCodigo is given.
    void codigo()
    {
        QFETCH(QString, digitado);
        QFETCH(QString, codigo);
        QFETCH(QString, recusa);
        QCOMPARE(Produtos::NormalizaCodigo(digitado), codigo);
        QCOMPARE(Produtos::RecusaCodigo(codigo), recusa);
    }
};
KESTROM_TEST(TestProdutosCodigo)

class TestProdutos : public QObject {
    Q_OBJECT
    std::unique_ptr<DbFixture> comum_;

private slots:
    void initTestCase()
    {
        Janelas::RegistraTodas();
        RegistraFalsos();
        // Held in comum_ until cleanupTestCase; proximoCodigo, which opens no fixture of its own,
        // runs on it.
        DB_FIXTURE_DA_CLASSE(comum_);
    }
    void cleanupTestCase() { comum_.reset(); }
    // Resets the fake windows' answers so one test's choice never leaks into the next.
    void init()
    {
        g_escolha.clear();
        g_composicao.clear();
    }

    void proximoCodigo_data()
    {
        QTest::addColumn<QStringList>("codigos");
        QTest::addColumn<QString>("proximo");
        QTest::newRow("no products") << QStringList{} << "000001";
        // Codes compare as text: the highest of 000012, 000007 and 000100 is 000100, so the next
        // is 000101.
        QTest::newRow("highest in text order") << QStringList{"000012", "000007", "000100"} << "000101";
        // When the highest code is not a six-digit number, no next code is offered and the result
        // is empty.
        QTest::newRow("a bar code is highest") << QStringList{"000012", "7891234567890"} << "";
        QTest::newRow("a word is highest") << QStringList{"000012", "SUCO"} << "";
        // An empty code does not count as the highest.
        QTest::newRow("empty code ignored") << QStringList{"", "000003"} << "000004";
    }
    void proximoCodigo()
    {
        QFETCH(QStringList, codigos);
        QFETCH(QString, proximo);
        // The shared fixture keeps rows between data rows, so the table is emptied before each
        // row's codes are inserted.
        Logon->Executa("delete from PRODUTOS");
        for (const QString& c : codigos)
            Produto(c);
        QCOMPARE(Produtos::ProximoCodigo(), proximo);
    }

    // The code field: a new code is created at once, once only; a known one is shown.
    void saidaDoCodigo()
    {
        DB_FIXTURE(fx);
        Produto("7891234567890", "AGUA");
        Movimento("7891234567890", "10", "2.5");
        QDir().mkpath(fx.Root() + "/bares/imagens");
        // An image named after the code, in bares/imagens under the fixture root, is what fills
        // Image1 for that product.
        QImage(40, 47, QImage::Format_RGB32).save(fx.Root() + "/bares/imagens/7891234567890.jpg");
        Dialogs::Script s;
        TFormProd f;
        QCOMPARE(f.Edit1->text(), QString("7891234567890"));  // the first product by name
        // 10 entered minus 2.5 out gives 7,5, shown with a comma.
        QCOMPARE(f.LabelEstoque->text(), QString("7,5"));
        QVERIFY(!f.Image1->pixmap().isNull());

        f.Edit1->setText("prato 1");
        f.Edit1Exit();
        // Lower case does not escape the reserved word: "prato 1" is refused on exit.
        QCOMPARE(s.Notices(), QStringList{"          Palavra \"PRATO\" é reservado ao sistema         "});
        // A code longer than the column is refused whole, never cut short on the quiet.
        f.Edit1->setText("789123456789012");
        QCOMPARE(f.Edit1->text().size(), 15);
        f.Edit1Exit();
        QCOMPARE(s.Notices().last(), QString("  O campo \"Codigo\" aceita no máximo 14 caracteres  "));
        // Neither refused code was inserted; only the first product exists.
        QCOMPARE(Conta("select count(*) from PRODUTOS"), 1);

        // The next question is answered No, so the unknown code 12 is not registered.
        s.Answer(false);
        f.Edit1->setText("12");
        f.Edit1Exit();
        QCOMPARE(s.Questions(), QStringList{"Produto nao Localizado, Cadastra?"});
        QCOMPARE(s.shown.last().caption, QString("Aviso"));
        QCOMPARE(Conta("select count(*) from PRODUTOS"), 1);

        f.Edit1->setText("12");
        f.Edit1Exit();  // Yes by default
        QCOMPARE(f.Edit1->text(), QString("000012"));
        QVERIFY(f.Image1->pixmap().isNull());
        QCOMPARE(Conta("select count(*) from PRODUTOS where CODIGO = '000012'"), 0);  // on screen until saved
        // Saving writes the new product with composition N.
        f.SpeedButton7Click();
        QCOMPARE(Texto("select COMPOSICAO from PRODUTOS where CODIGO = '000012'"), QString("N"));
        QVERIFY(f.DBGrid1->Posiciona("CODIGO", "000012"));

        // Created meanwhile by another terminal: shown, not created twice.
        auto outro = fx.OutroTerminal();
        // Inserted through a second connection after the form loaded; typing 13 must find this row
        // rather than ask to register it.
        outro->Executa("insert into PRODUTOS (ID, CODIGO, NOME) values (GEN_ID(PRODUTOS,1), '000013', 'OUTRO')");
        f.Edit1->setText("13");
        f.Edit1Exit();
        QCOMPARE(f.DBEdit2->text(), QString("OUTRO"));
        QCOMPARE(Conta("select count(*) from PRODUTOS where CODIGO = '000013'"), 1);

        f.Edit1->setText("7891234567890");
        f.Edit1Exit();
        QCOMPARE(f.DBEdit2->text(), QString("AGUA"));
        // Still only the two questions about 12: known codes, including the other terminal's, ask
        // nothing.
        QCOMPARE(s.Questions().size(), 2);

        // Shown off screen so that visibility can be tested; exiting an empty code field closes
        // the window.
        f.setAttribute(Qt::WA_DontShowOnScreen);
        f.show();
        f.Edit1->clear();
        f.Edit1Exit();
        QVERIFY(!f.isVisible());
    }

    // Saving writes every field of the product on show and the shared size names; the
    // first save of a product without stock asks its opening stock, once.
    void salvarEEstoqueInicial()
    {
        // Freezes the clock, so the stock row's date can be compared with Relogio::Hoje below.
        const Relogio::Fixo relogio(Relogio::Agora());
        DB_FIXTURE(fx);
        Logon->Executa("insert into TIPOS (ID, CODIGO, NOME) values (GEN_ID(OUTROS,1), 3, 'PIZZAS')");
        // A single type and a single supplier, so index 0 of each lookup box selects code 3 and
        // code 7.
        Logon->Executa("insert into FORNECEDOR (ID, CODIGO, NOME) values (0, 7, 'ATACADO')");
        // The form starts on this product, and the save overwrites its row; only one row exists in
        // the check below.
        Produto("000005", "VELHO");
        Dialogs::Script s;
        TFormProd f;
        f.FormShow();
        f.DBLookupComboBox1->setCurrentIndex(0);
        f.DBLookupComboBox2->setCurrentIndex(0);
        f.DBEdit2->setText("CALABRESA ÀS D'ORO");
        f.DBEdit4->setText("UN");
        f.DBEdit8->setText("30,5");
        // setText does not emit textEdited, so the signal is sent by hand; DBEdit13 then follows
        // the price as 30,50.
        emit f.DBEdit8->textEdited("30,5");
        f.DBEdit5->setText("45");
        f.DBEdit15->setText("31/12/2030");
        f.DBEdit3->setText("2");
        f.CheckBox2->setChecked(true);
        f.Edit5->setText("MEDIA 8 FATIAS");
        f.SpeedButton7Click();
        QVERIFY(s.shown.isEmpty());
        // The name is uppercased, its accent dropped and its apostrophe turned to a point. The
        // price 30,5 is stored as 30.500, the date as 2030-12-31, and the ticked box as JUNTAR S.
        QCOMPARE(Texto("select CLASSE || '|' || FORNECEDOR || '|' || NOME || '|' || UNIDADE || '|' || VALOR || '|' || "
                       "cast(VFAMILIA as numeric(15,2)) || '|' || VALIDADE || '|' || CLAS || '|' || JUNTAR from PRODUTOS"),
                 QString("3|7|CALABRESA AS D.ORO|UN|30.500|45.00|2030-12-31|2|S"));
        QCOMPARE(f.DBEdit13->text(), QString("30,50"));
        QCOMPARE(Texto("select LOCAL from MOEDA where MOEDA = '2'"), QString("MEDIA 8 FATIAS"));
        // A product without stock opens the opening-stock panel, starting at 0.
        QVERIFY(f.Panel2->isVisibleTo(&f));
        QCOMPARE(f.Edit2->text(), QString("0"));

        // A non-number is refused and the panel stays open for another try.
        f.Edit2->setText("x");
        f.BitBtn3Click();
        QCOMPARE(s.Notices(), QStringList{"  O campo \"Estoque\" precisa ser um número: x  "});
        QVERIFY(f.Panel2->isVisibleTo(&f));
        f.Edit2->setText("0");
        f.BitBtn3Click();
        QVERIFY(!f.Panel2->isVisibleTo(&f));
        // The opening stock row carries the history text, quantity 0.000 and the frozen today's
        // date.
        QCOMPARE(Texto("select HISTORICO || '|' || ENTRADA || '|' || iif(DATA = ?, 'hoje', 'xxxx') from ESTFIC",
                       {Relogio::Hoje()}),
                 QString("Estoque Inicial|0.000|hoje"));

        // A blank name is a name like any other; the panel does not come back.
        f.DBEdit2->clear();
        f.SpeedButton7Click();
        // Stored as an empty string, not null.
        QCOMPARE(Texto("select coalesce(NOME, 'null') from PRODUTOS"), QString(""));
        QVERIFY(!f.Panel2->isVisibleTo(&f));

        // A loaded product ticks its box again.
        TFormProd g;
        QVERIFY(g.CheckBox2->isChecked());
        QCOMPARE(g.Edit5->text(), QString("MEDIA 8 FATIAS"));
    }

    // Enter walks the fields: the code is looked up on the way to the group, the kitchen
    // printer saves, and the opening stock takes a typed point as the decimal comma.
    void enterPelosCampos()
    {
        DB_FIXTURE(fx);
        Dialogs::Script s;
        TFormProd f;
        f.show();
        // Key events reach the fields only once the window is active.
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.Edit1->setFocus();
        QTest::keyClicks(f.Edit1, "12");
        // Return on the code looks it up and moves to the group box. The unknown 12 is accepted by
        // the default Yes but not yet written.
        QTest::keyClick(f.Edit1, Qt::Key_Return);
        QCOMPARE(f.focusWidget(), f.DBLookupComboBox1);
        QCOMPARE(Conta("select count(*) from PRODUTOS where CODIGO = '000012'"), 0);  // written by the save
        QTest::keyClick(f.DBLookupComboBox1, Qt::Key_Return);
        QCOMPARE(f.focusWidget(), f.DBEdit2);
        QTest::keyClicks(f.DBEdit2, "pao d'oro");
        QTest::keyClick(f.DBEdit2, Qt::Key_Return);
        QCOMPARE(f.DBEdit2->text(), QString("PAO D.ORO"));
        f.DBEdit3->setFocus();
        // Return here saves the product and opens the opening stock panel with focus on Edit2.
        QTest::keyClick(f.DBEdit3, Qt::Key_Return);
        QCOMPARE(Texto("select NOME from PRODUTOS"), QString("PAO D.ORO"));
        QCOMPARE(f.focusWidget(), f.Edit2);
        // "2.5" is read as 2,5 and stored as 2.500.
        QTest::keyClicks(f.Edit2, "2.5");
        QTest::keyClick(f.Edit2, Qt::Key_Return);
        QTest::keyClick(f.BitBtn3, Qt::Key_Return);
        QCOMPARE(Texto("select ENTRADA || '' from ESTFIC"), QString("2.500"));
        // Exactly one dialog is shown over the whole walk.
        QVERIFY(s.shown.size() == 1 && !f.Panel2->isVisible());
    }

    void falhaAoSalvarEhAvisada()
    {
        DB_FIXTURE(fx);
        Produto("000005", "ARROZ");
        Dialogs::Script s;
        TFormProd f;
        f.DBEdit9->setText("abc");
        f.SpeedButton7Click();
        // A bad cost stops the save with a notice; the button stays enabled and the stock panel is
        // not offered.
        QCOMPARE(s.Notices(), QStringList{"  O campo \"Custo\" precisa ser um número: abc  "});
        QVERIFY(f.SpeedButton7->isEnabled());
        QVERIFY(!f.Panel2->isVisibleTo(&f));

        auto outro = fx.OutroTerminal();
        // The name changes under the form, so the next save is refused with the conflict notice.
        // The other terminal's name is kept and no cost is written.
        outro->Executa("update PRODUTOS set NOME = 'FEIJAO'");
        f.DBEdit9->setText("2");
        f.SpeedButton7Click();
        QCOMPARE(s.Notices().last(), AlteradoEmOutroTerminal::Recusa({"Produto"}));
        QCOMPARE(Texto("select NOME from PRODUTOS"), QString("FEIJAO"));
        QVERIFY(Logon->Valor("select CUSTO from PRODUTOS").isNull());

        // Size names that would not fit are refused, the others not half written.
        QCOMPARE(Produtos::GravaTamanhos({"X", QString(21, 'M'), "C", "D", "E"}),
                 QString("  O campo \"2-\" aceita no máximo 20 caracteres  "));
        // Row 1 keeps FAMILIA even though X came first and fits: a refusal writes none of the
        // names.
        QCOMPARE(Texto("select LOCAL from MOEDA where MOEDA = '1'"), QString("FAMILIA"));
    }

    // Prices show as money; shown untouched they are no change (nothing is written,
    // so another terminal's edit is no conflict), and a typed point reads as the comma.
    void precosComoDinheiro()
    {
        DB_FIXTURE(fx);
        // Product 000001 has a three-decimal cost and set prices; 000002 has none.
        Logon->Executa("insert into PRODUTOS (ID, CODIGO, NOME, COMPOSICAO, JUNTAR, CUSTO, VALOR, CUBAGEM, VFAMILIA) "
                       "values (GEN_ID(PRODUTOS,1), '000001', 'A', 'N', 'N', 2.345, 8.5, 0, 3)");
        Produto("000002", "B");
        Dialogs::Script s;
        TFormProd f;
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QCOMPARE(f.Edit1->text(), QString("000001"));
        const QStringList tela{f.DBEdit9->text(), f.DBEdit8->text(), f.DBEdit17->text(),
                               f.DBEdit13->text(), f.DBEdit5->text(), f.DBEdit6->text()};
        // Money shows two decimals with a comma, so cost 2.345 appears as 2,35. DBEdit6 stays
        // empty.
        QCOMPARE(tela, (QStringList{"2,35", "8,50", "0,00", "8,50", "3,00", ""}));

        // Clicks the centre of a row's first cell through the viewport, as a user would.
        const auto clica = [&](int linha) {
            QTest::mouseClick(f.DBGrid1->viewport(), Qt::LeftButton, {},
                              f.DBGrid1->visualRect(f.DBGrid1->model()->index(linha, 0)).center());
        };
        // Changed elsewhere before the click. Nothing was edited, so leaving 000001 writes nothing
        // and shows no conflict.
        fx.OutroTerminal()->Executa("update PRODUTOS set NOME = 'OUTRO' where CODIGO = '000001'");
        clica(1);
        QCOMPARE(s.shown.size(), 0);
        QCOMPARE(f.Edit1->text(), QString("000002"));
        clica(0);
        // Coming back reloads the row with the other terminal's name.
        QCOMPARE(f.DBEdit2->text(), QString("OUTRO"));

        f.DBEdit8->setFocus();
        f.DBEdit8->selectAll();
        QTest::keyClicks(f.DBEdit8, "9.5");
        // Saves by mouse after "9.5" was typed over the price.
        QTest::mouseClick(f.SpeedButton7, Qt::LeftButton);
        QCOMPARE(s.Notices(), QStringList{});
        // The cost shown rounded is written back as stored.
        QCOMPARE(Texto("select CUSTO || '|' || VALOR || '|' || CUBAGEM || '|' || cast(VFAMILIA as numeric(15, 3)) "
                       "from PRODUTOS where CODIGO = '000001'"),
                 QString("2.345|9.500|0.000|3.000"));
        // Both price fields show the saved value with a comma.
        QCOMPARE(f.DBEdit8->text(), QString("9,50"));
        QCOMPARE(f.DBEdit13->text(), QString("9,50"));
    }

    // A new product saved on the quiet by a click on the grid joins the grid at once.
    void novoSalvoPelaGradeEntraNaGrade()
    {
        DB_FIXTURE(fx);
        Produto("000001", "A");
        Produto("000002", "B");
        Dialogs::Script s;
        TFormProd f;
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        const auto clica = [&](int linha) {
            QTest::mouseClick(f.DBGrid1->viewport(), Qt::LeftButton, {},
                              f.DBGrid1->visualRect(f.DBGrid1->model()->index(linha, 0)).center());
        };
        f.Edit1->setFocus();
        f.Edit1->selectAll();
        QTest::keyClicks(f.Edit1, "3");
        QTest::keyClick(f.Edit1, Qt::Key_Tab);  // "Cadastra?" answered Yes by default
        f.DBEdit2->setFocus();
        QTest::keyClicks(f.DBEdit2, "NOVO");
        // Clicking another row saves the new product with its typed name before moving.
        clica(0);
        QCOMPARE(f.Edit1->text(), QString("000001"));
        QCOMPARE(Texto("select NOME from PRODUTOS where CODIGO = '000003'"), QString("NOVO"));
        // The grid now has three rows, and row 2 is the new product.
        QCOMPARE(f.DBGrid1->Linhas(), 3);
        clica(2);
        QCOMPARE(f.DBEdit2->text(), QString("NOVO"));
        QCOMPARE(s.Notices(), QStringList{});
    }

    void excluir()
    {
        DB_FIXTURE(fx);
        Produto("000001", "A");
        Produto("000002", "B");
        Movimento("000002", "5", "1");
        Movimento("000001", "3", "0");
        Logon->Executa("insert into ACOMPANHA (ID, CODIGO, PRODUTO) values (1, '000002', 'CEBOLA')");
        // Product 000002 gets stock rows, an ingredient and a kit line; product 000001 gets stock
        // rows only.
        Logon->Executa("insert into KITPROD (ID, CODIGO, CODPROD, QUANT) values (1, '000002', '000001', 1)");
        Dialogs::Script s;
        TFormProd f;
        f.Edit1->setText("2");
        f.Edit1Exit();
        // The refusal keeps both products; the question has the caption Excluir.
        s.Answer(false);
        f.SpeedButton2Click();
        QCOMPARE(s.Questions(), QStringList{"Deseja Excluir Este Registro ?"});
        QCOMPARE(s.shown.last().caption, QString("Excluir"));
        QCOMPARE(Conta("select count(*) from PRODUTOS"), 2);

        s.Answer(true);
        f.SpeedButton2Click();
        // The product and its stock rows go, while the ACOMPANHA and KITPROD rows stay, still two
        // in all.
        QCOMPARE(Texto("select list(CODIGO) from PRODUTOS"), QString("000001"));
        QCOMPARE(Texto("select list(CODIGO) from ESTFIC"), QString("000001"));
        QCOMPARE(Conta("select count(*) from ACOMPANHA") + Conta("select count(*) from KITPROD"), 2);
        // The form moves to the remaining product, and the grid shrinks to one row.
        QCOMPARE(f.Edit1->text(), QString("000001"));
        QCOMPARE(f.DBGrid1->Linhas(), 1);
    }

    void ingredientes()
    {
        DB_FIXTURE(fx);
        Produto("000001", "PIZZA");
        Dialogs::Script s;
        TFormProd f;
        // The text is trimmed before adding, and a blank entry adds nothing.
        f.Edit3->setText("  MOLHO DE TOMATE ");
        f.SpeedButton6Click();
        f.Edit3->setText("   ");
        f.SpeedButton6Click();
        f.Edit3->setText("OREGANO");
        f.SpeedButton6Click();
        // Ordered by ID, so the list follows the order of adding.
        QCOMPARE(Texto("select list(PRODUTO, '|') from (select PRODUTO from ACOMPANHA where CODIGO = '000001' order by ID)"),
                 QString("MOLHO DE TOMATE|OREGANO"));
        QCOMPARE(f.DBGrid2->Linhas(), 2);
        QVERIFY(f.Edit3->text().isEmpty());
        // Selects the first ingredient, which SpeedButton12Click then removes, leaving OREGANO.
        f.DBGrid2->setCurrentCell(0, 0);
        f.SpeedButton12Click();
        QCOMPARE(Texto("select list(PRODUTO) from ACOMPANHA"), QString("OREGANO"));
        // No notice, not even for the blank entry.
        QVERIFY(s.shown.isEmpty());
    }

    // Opening runs the lookup; the pizza option and the composition button follow the data.
    void abreNaBuscaPizzaEComposicao()
    {
        DB_FIXTURE(fx);
        Produto("000001", "AAA");
        Produto("000009", "PRATO FEITO", "S");
        // A ticked box stores 0 and an unticked one stores 1, as the two clicks below show.
        Logon->Executa("update EMPRESA set VENDA = 1");
        // The fake lookup picks this code, so the form opens on 000009.
        g_escolha = "000009";
        Dialogs::Script s;
        QStringList visto;
        Modal::Override o([&](QDialog& d) {
            auto* f = qobject_cast<TFormProd*>(&d);
            if (!f)
                return int(QDialog::Rejected);
            // The timer handler is called by hand to refresh enabled and visible states.
            f->Timer1Timer();
            // Records the chosen code, the composition button enabled for composition S, the
            // unticked box and the hidden pizza table.
            visto << f->Edit1->text() << QString::number(f->SpeedButton5->isEnabled())
                  << QString::number(f->CheckBox1->isChecked()) << QString::number(f->TabelaPizza->isVisibleTo(f));
            // After ticking, the next timer call shows the pizza table.
            f->CheckBox1->click();
            f->Timer1Timer();
            visto << QString::number(f->TabelaPizza->isVisibleTo(f));
            return int(QDialog::Rejected);
        });
        QVERIFY(Janelas::Abre("TFormProd"));
        QCOMPARE(visto, (QStringList{"000009", "1", "0", "0", "1"}));
        QCOMPARE(Conta("select VENDA from EMPRESA"), 0);

        TFormProd f;
        QVERIFY(f.CheckBox1->isChecked());
        QCOMPARE(f.CheckBox1->text(), QString("Desabilita opção pizzaria"));
        f.SpeedButton3Click();
        f.DBEdit8->setText("25,00");
        f.SpeedButton5Click();
        // The fake list receives code, name and the price as shown.
        QCOMPARE(g_composicao, (QStringList{"000009", "PRATO FEITO", "25,00"}));
        f.DBEdit18->setText("N");
        // With composition N, the next timer call disables the composition button.
        f.Timer1Timer();
        QVERIFY(!f.SpeedButton5->isEnabled());
        f.CheckBox1->click();
        QCOMPARE(Conta("select VENDA from EMPRESA"), 1);
        QCOMPARE(f.CheckBox1->text(), QString("Habilita opção pizzaria"));
    }

    // Moving through the grid saves the product left; closing drops products without a code.
    void navegarSalvaERetornarLimpa()
    {
        DB_FIXTURE(fx);
        Produto("000001", "A");
        Produto("000002", "B");
        // A product with an empty code, present at the start so leaving can be checked.
        Produto("", "SEM CODIGO");
        Dialogs::Script s;
        TFormProd f;
        f.Edit1->setText("1");
        f.Edit1Exit();
        f.DBEdit2->setText("ALTERADO");
        // Moving to the last row first saves the edit to 000001.
        f.DBNavigator1Click(TFormProd::nbLast);
        QCOMPARE(f.Edit1->text(), QString("000002"));
        QCOMPARE(f.DBEdit2->text(), QString("B"));
        QCOMPARE(Texto("select NOME from PRODUTOS where CODIGO = '000001'"), QString("ALTERADO"));

        f.DBEdit11->setText("x");
        // A bad minimum stops the move: a notice is shown and the form stays on 000002.
        f.DBNavigator1Click(TFormProd::nbPrior);
        QCOMPARE(s.Notices(), QStringList{"  O campo \"Minimo\" precisa ser um número: x  "});
        QCOMPARE(f.Edit1->text(), QString("000002"));  // stays with what was typed

        f.SpeedButton4Click();
        // Of the three rows, only the codeless one is gone.
        QCOMPARE(Conta("select count(*) from PRODUTOS"), 2);
    }
};
KESTROM_DB_TEST(TestProdutos)

#include "TestProdutos.moc"
