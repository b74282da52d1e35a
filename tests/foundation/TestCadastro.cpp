/*
 * Exercises the register helpers of the Cadastro namespace, first as plain logic with no database,
 * then as saves, reads and deletes against a fixture database. A table is described by a Tabela
 * built from the table name, its code column, an expression for new ids and column/label pairs; a
 * Registro carries an optional id, a code and the values as text. Salva returns an empty string
 * when it writes and the refusal text otherwise, and a Ficha ties line edits to columns for the
 * same cycle. Conflicts come from fx.OutroTerminal, and overlapping saves are staged with
 * CorreNoGeraId.
 */
#include "foundation/AlteradoEmOutroTerminal.h"
#include "foundation/Cadastro.h"
#include "foundation/Logon.h"
#include "platform/Dialogs.h"
#include "platform/Modal.h"
#include "platform/Paths.h"
#include "support/CorridaGeraId.h"
#include "support/DbFixture.h"
#include "support/TestRegistry.h"

#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace Cadastro;

namespace {
// Small registers to drive the shared steps: the groups' texts, and the customers'
// table where whole numbers, dates and amounts matter.
Tabela Grupos()
{
    // The labels are what refusals quote, e.g. "Nome" in the 20-character refusal below.
    return Tabela("TIPOS", "CODIGO", "GEN_ID(OUTROS,1)", {{"NOME", "Nome"}, {"ATIVO", "Ativo"}});
}
Tabela Clientes()
{
    // The id expression is the literal 1; salvaRelePorIdEAlteraSoAquelaLinha checks that a saved
    // row ends with another id. VEDEDOR is the column name as the table has it.
    return Tabela("CLIENTES", "CODIGO", "1",
                  {{"NOME", "Cliente"}, {"VEDEDOR", "Vendedor"}, {"NASC", "Data Nascimento"}, {"CAPITAL", "Limite"}});
}
// Reads through the shared Logon, so it only works inside a case that opened DB_FIXTURE.
int Conta(const QString& sql, const QVariantList& v = {}) { return Logon->Valor(sql, v).toInt(); }
}  // namespace

// Registered with KESTROM_TEST rather than KESTROM_DB_TEST: none of these cases opens a database.
class TestCadastroLogica : public QObject {
    Q_OBJECT
private slots:
    void codigo_data()
    {
        QTest::addColumn<QString>("texto");
        // The value -1 stands for "no code", compared through value_or(-1).
        QTest::addColumn<qint64>("codigo");  // -1: no code
        QTest::newRow("six digits") << "000012" << qint64(12);
        QTest::newRow("blanks around") << " 7 " << qint64(7);
        // A comma fraction of zero still counts as a whole number, so "3,0" gives 3, while "3,5"
        // gives no code.
        QTest::newRow("whole with comma") << "3,0" << qint64(3);
        QTest::newRow("fraction") << "3,5" << qint64(-1);
        QTest::newRow("text") << "ABC" << qint64(-1);
        QTest::newRow("empty") << "" << qint64(-1);
        // One past the largest 32-bit signed value, so it cannot be stored as an INTEGER code.
        QTest::newRow("beyond INTEGER") << "2147483648" << qint64(-1);
    }
    void codigo()
    {
        QFETCH(QString, texto);
        QFETCH(qint64, codigo);
        const auto c = CodigoDe(texto);
        QCOMPARE(c.value_or(-1), codigo);
    }

    void formata()
    {
        // Formata pads with zeros up to the width and never cuts: 123 at width 2 stays "123".
        QCOMPARE(Formata(7, 6), QString("000007"));
        QCOMPARE(Formata(123, 2), QString("123"));
        QCOMPARE(Formata(0, 2), QString("00"));
    }

    void miniatura_data()
    {
        QTest::addColumn<QSize>("original");
        QTest::addColumn<QSize>("esperado");  // invalid: refused
        // The factor r is the height over 47, rounded; the result is 47 high and the width divided
        // by r: 470/47 = 10, so 400 wide becomes 40.
        QTest::newRow("470 high, 400 wide: r = 10") << QSize(400, 470) << QSize(40, 47);
        QTest::newRow("already 47 high") << QSize(100, 47) << QSize(100, 47);
        // 24/47 is about 0.51, rounding to r = 1, so the width stays 30 and the height becomes 47;
        // 23/47 is about 0.49, rounding to 0, which is refused.
        QTest::newRow("24 high rounds to r = 1") << QSize(30, 24) << QSize(30, 47);
        QTest::newRow("23 high gives r = 0") << QSize(30, 23) << QSize();
    }
    void miniatura()
    {
        QFETCH(QSize, original);
        QFETCH(QSize, esperado);
        QCOMPARE(TamanhoMiniatura(original).value_or(QSize()), esperado);
    }

    void tiposETamanhosVemDoEsquema()
    {
        // The lengths and kinds are read from the Tabela itself; only the labels were given in
        // Clientes().
        const Tabela t = Clientes();
        QCOMPARE(t.Acha("NOME")->tamanho, 40);
        QCOMPARE(int(t.Acha("VEDEDOR")->tipo), int(Tipo::Inteiro));
        QCOMPARE(int(t.Acha("NASC")->tipo), int(Tipo::Data));
        QCOMPARE(int(t.Acha("CAPITAL")->tipo), int(Tipo::Numero));
    }

    void confereRecusaAntesDeGravar_data()
    {
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensagem");
        // Each refusal names the label, not the column, and keeps the two-space padding used by
        // every notice text in these tests.
        QTest::newRow("41 characters") << "NOME" << QString(41, 'A')
                                       << "  O campo \"Cliente\" aceita no máximo 40 caracteres  ";
        QTest::newRow("no whole number") << "VEDEDOR" << "2,5" << "  O campo \"Vendedor\" precisa ser um número inteiro  ";
        // A date that does not exist, 31 February, is refused like text.
        QTest::newRow("no date") << "NASC" << "31/02/90" << "  O campo \"Data Nascimento\" precisa ser uma data (dd/mm/aaaa)  ";
        QTest::newRow("no number") << "CAPITAL" << "mil" << "  O campo \"Limite\" precisa ser um número  ";
        QTest::newRow("40 characters fit") << "NOME" << QString(40, 'A') << "";
        // An empty date is accepted, as the row name says, as a null.
        QTest::newRow("empty date is null") << "NASC" << "" << "";
    }
    void confereRecusaAntesDeGravar()
    {
        QFETCH(QString, coluna);
        QFETCH(QString, texto);
        QFETCH(QString, mensagem);
        QCOMPARE(Confere(Clientes(), {{coluna, texto}}), mensagem);
    }

    void arquivoImagemFicaNaPasta()
    {
        RootFixture root;
        // The path is the root, then bares/imagens, then the prefix and code, with a .jpg
        // extension.
        QCOMPARE(ArquivoImagem("G", "000010"), root.Root() + "/bares/imagens/G000010.jpg");
        // An empty code, or a code with parent-folder steps in either slash style, gives an empty
        // path rather than one outside the folder.
        QVERIFY(ArquivoImagem("G", "").isEmpty());
        QVERIFY(ArquivoImagem("", "../../etc/passwd").isEmpty());
        QVERIFY(ArquivoImagem("", "..\\..\\x").isEmpty());
    }

    void imagemTrocadaSoQuandoANovaEstaPronta()
    {
        RootFixture root;
        Dialogs::Script s;
        QLineEdit codigo("10");
        QLabel caixa;
        const QString destino = ArquivoImagem("G", "000010");
        const QString grande = root.Root() + "/grande.png";
        const QString pequena = root.Root() + "/pequena.png";
        QImage(400, 470, QImage::Format_RGB32).save(grande);
        QImage(30, 20, QImage::Format_RGB32).save(pequena);

        QString escolhida = grande;
        // Every modal dialog passes here: a file dialog is answered with whatever escolhida holds
        // at that moment, and any other dialog is rejected.
        Modal::Override o([&](QDialog& d) {
            auto* fd = qobject_cast<QFileDialog*>(&d);
            if (!fd)
                return int(QDialog::Rejected);
            fd->selectFile(escolhida);
            return int(QDialog::Accepted);
        });
        // The edit holds "10" while the destination is the six-digit "000010" file, so the stored
        // thumbnail is the 40 by 47 result of the 400 by 470 picture.
        AlteraImagem(nullptr, &caixa, &codigo, "G");
        QCOMPARE(QImage(destino).size(), QSize(40, 47));
        QVERIFY(!caixa.pixmap().isNull());

        // Too small to scale: refused, and the stored picture stays.
        escolhida = pequena;
        // 20 high gives 20/47 rounding to 0, so the picture is refused with the 24-pixel notice
        // and the file written before is left alone.
        AlteraImagem(nullptr, &caixa, &codigo, "G");
        QCOMPARE(s.Notices(), QStringList{"  Imagem muito pequena: precisa ter ao menos 24 pixels de altura  "});
        QCOMPARE(QImage(destino).size(), QSize(40, 47));

        // Showing rewrites the code with six digits; a missing file leaves the box empty.
        MostraImagem(&caixa, &codigo, "G");
        QCOMPARE(codigo.text(), QString("000010"));
        QVERIFY(!caixa.pixmap().isNull());
        codigo.setText("11");
        // No file exists for 000011, so the box is cleared; the notice count still being 1 shows
        // that a missing file raises no notice.
        MostraImagem(&caixa, &codigo, "G");
        QCOMPARE(codigo.text(), QString("000011"));
        QVERIFY(caixa.pixmap().isNull());
        QCOMPARE(s.Notices().size(), 1);
    }
};
KESTROM_TEST(TestCadastroLogica)

class TestCadastro : public QObject {
    Q_OBJECT
private slots:
    void proximoCodigo()
    {
        DB_FIXTURE(fx);
        // On an empty table the next code is 1; codes 1, 2 and 9 then give 10, one above the
        // highest, not the gap at 3.
        QCOMPARE(ProximoCodigo(Grupos()), qint64(1));
        for (int c : {1, 2, 9})
            Logon->Executa("insert into TIPOS (ID, CODIGO, NOME) values (GEN_ID(OUTROS,1), ?, 'G')", {c});
        QCOMPARE(ProximoCodigo(Grupos()), qint64(10));
    }

    void salvaRelePorIdEAlteraSoAquelaLinha()
    {
        DB_FIXTURE(fx);
        const Tabela t = Clientes();
        Registro a{std::nullopt, 5, {{"NOME", "ANA"}, {"VEDEDOR", "3"}, {"NASC", "15/03/1945"}, {"CAPITAL", "1500,5"}}};
        Registro b{std::nullopt, 6, {{"NOME", "BETO"}, {"VEDEDOR", ""}, {"NASC", ""}, {"CAPITAL", ""}}};
        // Salva fills the id of a new record in place, which the next checks rely on.
        QCOMPARE(Salva(t, a), QString());
        QCOMPARE(Salva(t, b), QString());
        QVERIFY(a.id && b.id);
        QVERIFY(*a.id != *b.id);
        QVERIFY(*a.id != 1);  // the placeholder was replaced

        // LeCodigo finds the row by code and returns its id, so the later save updates by that id.
        const auto lido = LeCodigo(t, 5);
        QVERIFY(lido);
        QCOMPARE(lido->id, a.id);
        QCOMPARE(lido->valores["NOME"], QString("ANA"));
        QCOMPARE(lido->valores["VEDEDOR"], QString("3"));
        QCOMPARE(lido->valores["NASC"], QString("15/03/1945"));  // the century survives a round trip
        // The amount comes back with the comma as the decimal mark, as it was typed.
        QCOMPARE(lido->valores["CAPITAL"], QString("1500,5"));
        // An empty date saved as null reads back as an empty text.
        QVERIFY(LeCodigo(t, 6)->valores["NASC"].isEmpty());

        Registro mudado = *lido;
        mudado.valores["NOME"] = "ANA MARIA";
        QCOMPARE(Salva(t, mudado), QString());
        QCOMPARE(Logon->Valor("select NOME from CLIENTES where CODIGO = 5").toString(), QString("ANA MARIA"));
        QCOMPARE(Logon->Valor("select NOME from CLIENTES where CODIGO = 6").toString(), QString("BETO"));
        // The table already holds a row with code 1, so counting leaves it out.
        QCOMPARE(Conta("select count(*) from CLIENTES where CODIGO <> 1"), 2);  // the consumer aside
    }

    void recusasNaoGravamNada()
    {
        DB_FIXTURE(fx);
        const Tabela t = Grupos();
        Registro a{std::nullopt, 3, {{"NOME", "BEBIDAS"}}};
        QCOMPARE(Salva(t, a), QString());

        Registro repetido{std::nullopt, 3, {{"NOME", "OUTRO"}}};
        // A taken code is refused before any insert, and the record keeps no id.
        QCOMPARE(Salva(t, repetido), QString("  Codigo 3 ja cadastrado em outro registro  "));
        QVERIFY(!repetido.id);

        Registro longo = a;
        longo.valores["NOME"] = QString(21, 'X');
        QCOMPARE(Salva(t, longo), QString("  O campo \"Nome\" aceita no máximo 20 caracteres  "));

        // Another row taking the code of an existing one.
        Registro b{std::nullopt, 4, {{"NOME", "LANCHES"}}};
        QCOMPARE(Salva(t, b), QString());
        // An existing row moved onto another row's code gets the same refusal as a new one.
        b.codigo = 3;
        QCOMPARE(Salva(t, b), QString("  Codigo 3 ja cadastrado em outro registro  "));

        // The three refusals wrote nothing: only the two accepted rows remain, with their first
        // names.
        QCOMPARE(Conta("select count(*) from TIPOS"), 2);
        QCOMPARE(Logon->Valor("select NOME from TIPOS where CODIGO = 3").toString(), QString("BEBIDAS"));
        QCOMPARE(Logon->Valor("select NOME from TIPOS where CODIGO = 4").toString(), QString("LANCHES"));
    }

    void outroTerminal()
    {
        DB_FIXTURE(fx);
        const Tabela t = Grupos();
        // Both terminals were offered the same next code; the second save is refused.
        QCOMPARE(ProximoCodigo(t), qint64(1));
        auto outro = fx.OutroTerminal();
        outro->Executa("insert into TIPOS (ID, CODIGO, NOME) values (GEN_ID(OUTROS,1), 1, 'DO OUTRO')");
        Registro meu{std::nullopt, 1, {{"NOME", "MEU"}}};
        QCOMPARE(Salva(t, meu), QString("  Codigo 1 ja cadastrado em outro registro  "));

        // The row on show was changed elsewhere: that change is not overwritten.
        auto lido = LeCodigo(t, 1);
        outro->Executa("update TIPOS set NOME = 'MUDOU LA'");
        lido->valores["NOME"] = "MUDEI AQUI";
        // The save compares what was loaded with what the row holds now, and the refusal lists the
        // labels of the fields found changed.
        QCOMPARE(Salva(t, *lido), AlteradoEmOutroTerminal::Recusa({"Nome"}));
        QCOMPARE(Logon->Valor("select NOME from TIPOS").toString(), QString("MUDOU LA"));

        // ... or deleted elsewhere: nothing is written back.
        lido = LeCodigo(t, 1);
        outro->Executa("delete from TIPOS");
        lido->valores["NOME"] = "VOLTOU";
        // A row that vanished since it was read yields its own refusal and is not inserted again.
        QCOMPARE(Salva(t, *lido), QString("  Registro excluido por outro terminal, nada foi gravado  "));
        QCOMPARE(Conta("select count(*) from TIPOS"), 0);
    }

    // Another terminal's save rewrote a value as loaded (null) in another form: only a
    // value that means something else refuses this terminal's save of the name.
    void outroTerminalMesmoSentido_data()
    {
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<QString>("outro");  // what the other terminal stored, as SQL
        QTest::addColumn<QString>("recusa");
        // VazioComo makes a null JUNTAR read as "N", so "N" or a blank stored elsewhere means the
        // same as the null loaded; "S" does not.
        const QString juntar = AlteradoEmOutroTerminal::Recusa({"Juntar"});
        QTest::newRow("flag blank and N") << "JUNTAR" << "'N'" << "";
        QTest::newRow("flag blank and a blank") << "JUNTAR" << "' '" << "";
        QTest::newRow("flag turned on") << "JUNTAR" << "'S'" << juntar;
        // The numeric columns treat null and 0 as the same; any other value, even 0.01, refuses
        // the save.
        QTest::newRow("price blank and 0") << "VALOR" << "0" << "";
        QTest::newRow("price set") << "VALOR" << "0.01" << AlteradoEmOutroTerminal::Recusa({"Venda"});
        QTest::newRow("group blank and 0") << "CLASSE" << "0" << "";
        QTest::newRow("group set") << "CLASSE" << "2" << AlteradoEmOutroTerminal::Recusa({"Grupo"});
        // UNIDADE has no empty rule, so "N" differs from the null that was loaded.
        QTest::newRow("text blank and N") << "UNIDADE" << "'N'" << AlteradoEmOutroTerminal::Recusa({"Unidade"});
    }
    void outroTerminalMesmoSentido()
    {
        QFETCH(QString, coluna);
        QFETCH(QString, outro);
        QFETCH(QString, recusa);
        DB_FIXTURE(fx);
        Tabela t("PRODUTOS", "CODIGO", "GEN_ID(PRODUTOS,1)",
                 {{"NOME", "Produto"}, {"JUNTAR", "Juntar"}, {"VALOR", "Venda"}, {"CLASSE", "Grupo"}, {"UNIDADE", "Unidade"}});
        // The code is text here, so the row is inserted and read with the six-digit string
        // "000001".
        t.chaveTexto = true;
        t.VazioComo({"JUNTAR"}, "N");
        Logon->Executa("insert into PRODUTOS (ID, CODIGO, NOME) values (GEN_ID(PRODUTOS,1), '000001', 'ARROZ')");
        auto lido = LeCodigo(t, QString("000001"));
        fx.OutroTerminal()->Executa(QString("update PRODUTOS set %1 = %2").arg(coluna, outro));
        lido->valores["NOME"] = "FEIJAO";
        QCOMPARE(Salva(t, *lido), recusa);
        // The name changes only when the save was not refused.
        QCOMPARE(Logon->Valor("select NOME from PRODUTOS").toString(), QString(recusa.isEmpty() ? "FEIJAO" : "ARROZ"));
    }

    // Another terminal's change of the row on show is being saved as this one saves:
    // this save waits for it and is then refused naming the field, never written over it.
    void alteracaoAoMesmoTempo()
    {
        DB_FIXTURE(fx);
        const Tabela t = Grupos();
        Logon->Executa("insert into TIPOS (ID, CODIGO, NOME) values (GEN_ID(OUTROS,1), 1, 'BEBIDAS')");
        auto lido = LeCodigo(t, 1);
        lido->valores["NOME"] = "MEU";
        QString deste;
        // The other connection writes inside an open transaction while this save runs; the two
        // flags must be true, so a run where the write never landed or this save never waited
        // fails instead of passing.
        const CorridaGeraId c = CorreNoGeraId(
            fx.Banco(), [](TLogon& l) { l.Executa("update TIPOS set NOME = 'DO OUTRO'"); },
            [&] { deste = Salva(t, *lido); }, "TIPOS");
        QVERIFY(c.outroEscreveu);
        QVERIFY(c.esperou);
        QCOMPARE(deste, AlteradoEmOutroTerminal::Recusa({"Nome"}));
        QCOMPARE(Logon->Valor("select NOME from TIPOS").toString(), QString("DO OUTRO"));
    }

    // Another terminal's new record is being saved (its GeraID claim held open) as
    // this one saves: a new code waits for it and is written, the same code gets the
    // plain refusal; never the "at the same time" refusal for two different codes.
    void duasFichasNovasAoMesmoTempo_data()
    {
        QTest::addColumn<qint64>("codigo");
        QTest::addColumn<QString>("recusa");
        QTest::addColumn<QString>("nomes");
        QTest::newRow("another code") << qint64(2) << "" << "1 DO OUTRO|2 MEU";
        QTest::newRow("same code") << qint64(1) << "  Codigo 1 ja cadastrado em outro registro  " << "1 DO OUTRO";
    }
    void duasFichasNovasAoMesmoTempo()
    {
        QFETCH(qint64, codigo);
        QFETCH(QString, recusa);
        QFETCH(QString, nomes);
        DB_FIXTURE(fx);
        QString segunda;
        const CorridaGeraId c = CorreNoGeraId(
            fx.Banco(),
            [](TLogon& l) {
                // Updating the GeraID row to its own value changes nothing but holds that row for
                // the other transaction, as a new record's save would.
                l.Executa("update GeraID set ID = ID");
                l.Executa("insert into TIPOS (ID, CODIGO, NOME) values (GEN_ID(OUTROS,1), 1, 'DO OUTRO')");
            },
            [&] {
                Registro meu{std::nullopt, codigo, {{"NOME", "MEU"}}};
                // An SQL error from the save is turned into its text, so an unexpected one fails
                // the comparison with its message instead of aborting the case.
                try {
                    segunda = Salva(Grupos(), meu);
                } catch (const SqlError& e) {
                    segunda = e.Text();
                }
            });
        QVERIFY(c.outroEscreveu);
        QVERIFY(c.esperou);
        QCOMPARE(segunda, recusa);
        // The list aggregate joins the rows in code order with "|", matching the expected text of
        // each data row.
        QCOMPARE(Logon->Valor("select list(CODIGO || ' ' || NOME, '|') from (select CODIGO, NOME from TIPOS order by CODIGO)")
                     .toString(),
                 nomes);
    }

    void excluiUmaLinhaPorId()
    {
        DB_FIXTURE(fx);
        // An old database may repeat a code: only the row deleted goes.
        for (const char* nome : {"A", "B"})
            Logon->Executa("insert into TIPOS (ID, CODIGO, NOME) values (GEN_ID(OUTROS,1), 7, ?)", {nome});
        const auto primeiro = LeCodigo(Grupos(), 7);
        QCOMPARE(primeiro->valores["NOME"], QString("A"));
        // Exclui deletes by id, so of the two rows with code 7 only "A" goes; a second delete of
        // that id returns false.
        QVERIFY(Exclui(Grupos(), *primeiro->id));
        QCOMPARE(Conta("select count(*) from TIPOS"), 1);
        QCOMPARE(Logon->Valor("select NOME from TIPOS").toString(), QString("B"));
        QVERIFY(!Exclui(Grupos(), *primeiro->id));
    }

    void fichaNovaSoExisteNaTelaAteGravar()
    {
        DB_FIXTURE(fx);
        QLineEdit nome;
        Ficha f(Grupos());
        f.Liga("NOME", &nome);
        // Novo starts a record that exists only in the form; Cancela on it empties the form and
        // writes nothing.
        f.Novo(8);
        QVERIFY(f.Nova());
        nome.setText("PIZZAS");
        f.Cancela();
        QVERIFY(f.Vazia());
        QVERIFY(nome.text().isEmpty());
        QCOMPARE(Conta("select count(*) from TIPOS"), 0);

        f.Novo(8);
        nome.setText("PIZZAS");
        QVERIFY(f.Grava());
        // After the first save the form holds the saved values as loaded, so a second save finds
        // no change by another terminal.
        QVERIFY(f.Grava());  // saved twice from the same window: no conflict with itself
        QVERIFY(!f.Nova());
        nome.setText("MASSAS");
        // Once saved, Cancela restores the saved values rather than emptying the form.
        f.Cancela();  // back to what was saved
        QCOMPARE(nome.text(), QString("PIZZAS"));
        QVERIFY(f.CarregaCodigo(8));
        QCOMPARE(nome.text(), QString("PIZZAS"));
        // Exclui removes the row and empties the form.
        f.Exclui();
        QVERIFY(f.Vazia());
        QCOMPARE(Conta("select count(*) from TIPOS"), 0);
    }

    void fichaMostraRecusa()
    {
        DB_FIXTURE(fx);
        Dialogs::Script s;
        QLineEdit nome;
        Ficha f(Grupos());
        f.Liga("NOME", &nome);
        f.Novo(1);
        nome.setText(QString(25, 'X'));
        // The refusal is shown through a notice, Grava returns false and the record stays new and
        // unwritten.
        QVERIFY(!f.Grava());
        QCOMPARE(s.Notices(), QStringList{"  O campo \"Nome\" aceita no máximo 20 caracteres  "});
        QVERIFY(f.Nova());
        QCOMPARE(Conta("select count(*) from TIPOS"), 0);
    }
};
// Registered as a database test, unlike TestCadastroLogica.
KESTROM_DB_TEST(TestCadastro)

#include "TestCadastro.moc"
