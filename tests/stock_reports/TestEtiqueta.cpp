/*
 * Tests label printing in two layers. The first layer covers pure Etiquetas helpers: they lay
 * products out in rows of label positions, choose and draw a barcode, read and adjust the sheet
 * geometry file, and count rows per page. The second layer runs the label, adjustment and mailing
 * windows against a test database. Each window test swaps the static Mostrar hook for a lambda
 * that captures the built report and saves it as a PDF. It then resets the hook to nullptr,
 * because the lambda refers to locals that die with the test. Geometry files written to their real
 * paths are removed or overwritten so the next test starts from defaults.
 */
#include "foundation/Logon.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "stock_reports/EstoqueTeste.h"
#include "stock_reports/Etiquetas.h"
#include "stock_reports/FormAjuEti1.h"
#include "stock_reports/FormEtiqBar.h"
#include "stock_reports/FormEtiqueta.h"
#include "stock_reports/FormMalaDir.h"
#include "support/DbFixture.h"
#include "support/TestRegistry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

using Etiquetas::Produto;

namespace {

// Builds n products numbered from 1, each with the price "1,00"; n = 0 gives an empty list.
QList<Produto> Produtos(int n)
{
    QList<Produto> l;
    for (int i = 1; i <= n; ++i)
        l << Produto{QStringLiteral("00000%1").arg(i), QStringLiteral("P%1").arg(i), QStringLiteral("1,00")};
    return l;
}

// The rows as "codes of the printed positions", e.g. "1-2|3-4|5-5".
QString Forma(const QList<Etiquetas::Linha>& linhas, int porLinha)
{
    // Reads only positions 0 to porLinha-1 of each row. An empty code prints as "_", and codes go
    // through toInt, so "000009" shows as "9".
    QStringList r;
    for (const auto& l : linhas) {
        QStringList c;
        for (int p = 0; p < porLinha; ++p)
            c << (l[p].codigo.isEmpty() ? QStringLiteral("_") : QString::number(l[p].codigo.toInt()));
        r << c.join('-');
    }
    return r.join('|');
}

}  // namespace

class TestEtiquetaFolha : public QObject {
    Q_OBJECT
private slots:
    void linhas_data()
    {
        QTest::addColumn<int>("produtos");
        QTest::addColumn<int>("porLinha");
        QTest::addColumn<int>("copias");
        QTest::addColumn<QString>("forma");
        // With copias 0 the products flow across rows, and the last row is padded by repeating the
        // last product. For example, 5 products at 4 per row give "1-2-3-4" and then "5" repeated
        // four times.
        QTest::newRow("5 x 4 x 01") << 5 << 4 << 0 << "1-2-3-4|5-5-5-5";
        QTest::newRow("5 x 2 x 01") << 5 << 2 << 0 << "1-2|3-4|5-5";
        QTest::newRow("2 x 1 x 01") << 2 << 1 << 0 << "1|2";
        // With copias c above 0, each product fills c+1 whole rows of its own: one row-set with
        // copias 1 gives two rows here, and copias 2 gives three rows per product.
        QTest::newRow("1 x 4 x 04") << 1 << 4 << 1 << "1-1-1-1|1-1-1-1";
        QTest::newRow("2 x 4 x 08") << 2 << 4 << 2 << "1-1-1-1|1-1-1-1|1-1-1-1|2-2-2-2|2-2-2-2|2-2-2-2";
        // Zero products give no rows at all.
        QTest::newRow("0 produtos") << 0 << 4 << 0 << "";
    }
    void linhas()
    {
        QFETCH(int, produtos);
        QFETCH(int, porLinha);
        QFETCH(int, copias);
        QFETCH(QString, forma);
        QCOMPARE(Forma(Etiquetas::MontaLinhas(Produtos(produtos), porLinha, copias), porLinha), forma);
    }

    // A product without a price gets its label without it and ends its row.
    void semPrecoTerminaLinha()
    {
        QList<Produto> p = Produtos(4);
        // Clears the price of product 2 only.
        p[1].preco.reset();
        const auto l = Etiquetas::MontaLinhas(p, 4, 0);
        // Product 2 closes the first row, leaving positions 2 and 3 blank. Products 3 and 4 then
        // start a new row, and 4 pads it.
        QCOMPARE(Forma(l, 4), QStringLiteral("1-2-_-_|3-4-4-4"));
        QCOMPARE(l[0][1].preco, QString());
        // With copias 1 the priceless product still gets a single label on a row of its own, while
        // the others get two full rows each.
        QCOMPARE(Forma(Etiquetas::MontaLinhas(p, 4, 1), 4), QStringLiteral("1-1-1-1|1-1-1-1|2-_-_-_|3-3-3-3|3-3-3-3|4-4-4-4|4-4-4-4"));
    }

    void simbologia_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("ean");
        QTest::newRow("ean valido") << "7891234567895" << true;
        // Surrounding blanks are trimmed before the check-digit test.
        QTest::newRow("ean com brancos") << " 4006381333931 " << true;
        QTest::newRow("digito errado") << "7891234567890" << false;
        QTest::newRow("seis digitos") << "000123" << false;
        QTest::newRow("13 com letras") << "78912345678AB" << false;
    }
    void simbologia()
    {
        QFETCH(QString, codigo);
        QFETCH(bool, ean);
        const auto s = Etiquetas::EscolheSimbologia(codigo);
        QCOMPARE(s == Etiquetas::Simbologia::Ean13, ean);
        // A code that fails the EAN test still draws a non-null image under whatever symbology was
        // chosen for it.
        QVERIFY(!Etiquetas::CodigoDeBarras(codigo, s).isNull());
    }

    // EAN-13 is 95 modules wide; the picture holds bars of that standard.
    void desenhaEan13()
    {
        const QImage i = Etiquetas::CodigoDeBarras(QStringLiteral("7891234567895"), Etiquetas::Simbologia::Ean13);
        int barras = 0;
        bool escuro = false;
        for (int x = 0; x < i.width(); ++x) {
            // Samples the middle pixel row, treats gray below 128 as dark, and counts each
            // light-to-dark edge as one bar.
            const bool e = qGray(i.pixel(x, i.height() / 2)) < 128;
            barras += e && !escuro;
            escuro = e;
        }
        QCOMPARE(barras, 30);  // 3 + 3 + 3 guards bars and 2 per digit x 12 -> 30 bars
    }

    void geometria()
    {
        // The file does not exist in the fresh temporary directory, so LeGeometria returns its
        // built-in defaults.
        QTemporaryDir d;
        const QString f = d.filePath(QStringLiteral("etiqueta1.INI"));
        Etiquetas::Geometria g = Etiquetas::LeGeometria(f);
        QCOMPARE(g.altura, 71);
        QCOMPARE(g.esquerda, (std::array<int, 4>{8, 184, 360, 536}));
        QCOMPARE(g.fonte, 7);
        QVERIFY(TextFile::WriteLines(f, {"80", "x", "200", "", "540", "9"}));
        g = Etiquetas::LeGeometria(f);
        QCOMPARE(g.altura, 80);
        QCOMPARE(g.esquerda, (std::array<int, 4>{30, 200, 385, 540}));
        QCOMPARE(g.topoMm, 9);
        QCOMPARE(g.fonte, 6);
        QCOMPARE(Etiquetas::LinhasAjustadas({"1", "2", "3", "4", "5", "6", "16", "8"}, {" 70", "9", "190", "370", "540", "5 "}),
                 QStringList({"70", "9", "190", "370", "540", "5", "16", "8"}));
        // With no previous lines, only the six edited values are returned.
        QCOMPARE(Etiquetas::LinhasAjustadas({}, {"70", "9", "190", "370", "540", "5"}).size(), 6);
    }

    void linhasPorPagina()
    {
        QCOMPARE(Etiquetas::LinhasPorPagina(Etiquetas::Geometria{}, 279.4), 14);  // Letter, 71 px rows
    }
};
KESTROM_TEST(TestEtiquetaFolha)

class TestEtiqueta : public QObject {
    Q_OBJECT
private slots:
    // The window reads the range in text order, prices through "0.00", and the sheet prints to PDF.
    void confirmar()
    {
        // Codes compare as text, so the initial range runs from "000001" to "7891234567895".
        // Narrowing the end to "000009" leaves FEIJAO out.
        DB_FIXTURE(fx);
        EstoqueTeste::Produto(QStringLiteral("000001"), QStringLiteral("ARROZ"), 1, "0", "0", "12.5");
        EstoqueTeste::Produto(QStringLiteral("7891234567895"), QStringLiteral("FEIJAO"), 1, "0", "0", "3");
        EstoqueTeste::Produto(QStringLiteral("000009"), QStringLiteral("SAL"), 1, "0", "0", "1");
        Dialogs::Script s;
        TFormEtiqueta w;
        QCOMPARE(w.Edit1->text(), QStringLiteral("000001"));
        QCOMPARE(w.Edit2->text(), QStringLiteral("7891234567895"));
        w.Edit2->setText(QStringLiteral("000009"));
        QList<Etiquetas::Linha> linhas;
        QTemporaryDir d;
        bool pdf = false;
        // Replacing the static hook stops the window from being shown and captures the built sheet
        // instead.
        TFormEtiqueta::Mostrar = [&](const TFormEtiqBar& r) {
            linhas = r.folha.linhas;
            pdf = r.SalvaPdf(d.filePath(QStringLiteral("e.pdf")));
        };
        w.BitBtn2Click();
        TFormEtiqueta::Mostrar = nullptr;
        QCOMPARE(s.Texts(), QStringList());
        // The two products fit on one row of the default four positions.
        QCOMPARE(linhas.size(), 1);
        // The stored price "12.5" is formatted with a comma and two decimals.
        QCOMPARE(linhas[0][0].preco, QStringLiteral("12,50"));
        QCOMPARE(linhas[0][1].codigo, QStringLiteral("000009"));
        QVERIFY(pdf);
        // A size above 500 bytes checks that the PDF has content, not just that the file exists.
        QVERIFY(QFile(d.filePath(QStringLiteral("e.pdf"))).size() > 500);
    }

    // Saving the adjustment keeps lines 6 and 7 (the font size stays).
    void ajusteGuardaLinhas()
    {
        DB_FIXTURE(fx);
        const QString f = Etiquetas::ArquivoGeometria();
        QDir().mkpath(QFileInfo(f).absolutePath());
        // Eight lines are written. The font size is read from the eighth line, which the form does
        // not edit.
        QVERIFY(TextFile::WriteLines(f, {"71", "8", "184", "360", "536", "7", "16", "9"}));
        TFormAjuEti1 w;
        QCOMPARE(w.Campos[5]->text(), QStringLiteral("7"));
        // The padded input is saved trimmed.
        w.Campos[0]->setText(QStringLiteral(" 75 "));
        w.Confirmar();
        QCOMPARE(TextFile::ReadLines(f), QStringList({"75", "8", "184", "360", "536", "7", "16", "9"}));
        QCOMPARE(Etiquetas::LeGeometria(f).fonte, 9);
        // Removing the file keeps later tests on the default geometry.
        QFile::remove(f);
    }

    // Month and code filters, blank names, cut lengths; customers without a birth date are never December's.
    void malaDireta()
    {
        DB_FIXTURE(fx);
        // An invalid QVariant is replaced by a null QDate-typed variant, so NASC is stored as a
        // typed null.
        auto cliente = [](int codigo, const QString& nome, const QVariant& nasc) {
            Logon->Executa("insert into CLIENTES (CODIGO, NOME, ENDERECO, CIDADE, ESTADO, CEP, NASC) values "
                           "(?, ?, 'RUA DAS FLORES NUMERO 1234 APTO 5', 'SAO JOSE DOS CAMPOS', 'SP', '12345-678', ?)",
                           {codigo, nome, nasc.isValid() ? nasc : QVariant(QMetaType::fromType<QDate>())});
        };
        // This test's own customer 1 in place of a new database's consumer.
        Logon->Executa("delete from CLIENTES where CODIGO = 1");
        // Customer 3 has no birth date, and customer 4 has a blank name.
        cliente(1, QStringLiteral("ZULMIRA"), QDate(1970, 3, 2));
        cliente(2, QStringLiteral("ANTONIO CARLOS DE OLIVEIRA JUNIOR"), QDate(1980, 3, 9));
        cliente(3, QStringLiteral("SEM NASCIMENTO"), QVariant());
        cliente(4, QStringLiteral("   "), QDate(1980, 3, 9));
        cliente(5, QStringLiteral("NATAL"), QDate(1980, 12, 25));
        auto nomes = [](const QList<EnderecoEtiqueta>& l) {
            QStringList n;
            for (const auto& e : l)
                n << e.nome;
            return n;
        };
        // Filter "01" with value 3 selects birth month March. The blank-named customer is dropped
        // and the result is ordered by name. Names and addresses are cut to 25 characters and
        // cities to 15, which turns the city into "SAO JOSE DOS CA".
        const auto marco = EtiquetasMalaDireta(*Logon, QStringLiteral("01"), 3);
        QCOMPARE(nomes(marco), QStringList({"ANTONIO CARLOS DE OLIVEIR", "ZULMIRA"}));
        QCOMPARE(marco[0], (EnderecoEtiqueta{"ANTONIO CARLOS DE OLIVEIR", "RUA DAS FLORES NUMERO 123", "SAO JOSE DOS CA", "SP",
                                             "12345-678"}));
        // Month 12 matches only NATAL; the customer without a birth date is never picked.
        QCOMPARE(nomes(EtiquetasMalaDireta(*Logon, QStringLiteral("01"), 12)), QStringList({"NATAL"}));
        // Filter "02" matches by customer code: code 99 finds no one, and code 5 finds NATAL.
        QCOMPARE(EtiquetasMalaDireta(*Logon, QStringLiteral("02"), 99).size(), 0);
        QCOMPARE(nomes(EtiquetasMalaDireta(*Logon, QStringLiteral("02"), 5)), QStringList({"NATAL"}));
        // Filter "00" returns every customer with a non-blank name, which is customers 1, 2, 3 and
        // 5.
        QCOMPARE(EtiquetasMalaDireta(*Logon, QStringLiteral("00"), 0).size(), 4);
    }

    // Confirmar saves the geometry, a bad value field becomes "0", the report takes the geometry.
    void malaDiretaConfirmar()
    {
        DB_FIXTURE(fx);
        Logon->Executa("insert into CLIENTES (CODIGO, NOME) values (1, 'ANA')");
        TFormMalaDir w;
        QCOMPARE(w.Altura->text(), QStringLiteral("95"));
        w.Altura->setText(QStringLiteral(" 100 "));
        // The unreadable top value is still saved as typed, but the report falls back to a top of
        // 7 mm.
        w.Topo->setText(QStringLiteral("x"));
        w.Filtro->setCurrentIndex(2);
        // Leaving the filter after changing it resets the value field to "0".
        w.FiltroSaiu();
        QCOMPARE(w.Valor->text(), QStringLiteral("0"));
        // On confirm, "1a" is turned back into "0", and code 0 matches no customer.
        w.Valor->setText(QStringLiteral("1a"));
        TFormMalaDirQui visto;
        QTemporaryDir d;
        bool pdf = false;
        TFormMalaDir::Mostrar = [&](const TFormMalaDirQui& r) {
            visto = r;
            pdf = r.SalvaPdf(d.filePath(QStringLiteral("m.pdf")));
        };
        w.BitBtn1Click();
        TFormMalaDir::Mostrar = nullptr;
        QCOMPARE(w.Valor->text(), QStringLiteral("0"));
        QCOMPARE(TextFile::ReadLines(ArquivoMalaDireta()), QStringList({"100", "x"}));
        QCOMPARE(visto.altura, 100);
        QCOMPARE(visto.topoMm, 7);
        QCOMPARE(visto.etiquetas.size(), 0);  // code 0: nobody
        QVERIFY(pdf);
        // A new window reads the height saved by the previous one.
        TFormMalaDir w2;
        QCOMPARE(w2.Altura->text(), QStringLiteral("100"));
    }
};
KESTROM_DB_TEST(TestEtiqueta)

#include "TestEtiqueta.moc"
