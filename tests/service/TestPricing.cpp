/*
 * Checks the pricing rules for single products and for pizza fractions of two to four flavours.
 * TestPriceRule needs no database: it builds Produto values in memory and checks PrecoProduto, the
 * size price from PrecoSaidaTamanho, the flavour split of SaboresFracao and NomeTamanho.
 * TestPricing has Semeia seed PRODUTOS and KITMASTER from initTestCase. Each fraction is then
 * priced either through PrecificaFracao, as when the code is resolved, or through
 * PrecoSaidaTamanho, as when the size list is left. Each row sets the screen, the option bits and
 * the size, then compares the price text, the kitchen code, the size-list flags and the messages.
 */
#include "foundation/Logon.h"
#include "foundation/Pricing.h"
#include "foundation/ProductCode.h"
#include "ClassFixture.h"
#include "support/TestRegistry.h"

#include <QTest>

namespace {

// Parses a literal with Decimal::Parse and dereferences the result, so it is only given text that
// parses, here "50", "45", "30" and "20".
Decimal D(const char* text) { return *Decimal::Parse(QString::fromLatin1(text)); }

// Inserts one flavour named "SABOR " plus its code. The three size prices default to zero, and the
// fraction rows treat zero as no price in that size.
void Sabor(const QString& codigo, const QString& valor, const QString& clas, double vfamilia = 0, double vgrande = 0,
           double vpequena = 0)
{
    Logon->Executa("insert into PRODUTOS (CODIGO, NOME, VALOR, CLAS, VFAMILIA, VGRANDE, VPEQUENA) "
                   "values (?, ?, ?, ?, ?, ?, ?)",
                   {codigo, "SABOR " + codigo, valor, clas, vfamilia, vgrande, vpequena});
}

// Codes are six digits so that fraction slots typed short, such as /30/, reach them after padding.
// Only 000201 and 000202 carry size prices, and 000060 is priced at zero.
void Semeia()
{
    Sabor("000030", "30.00", "1");
    Sabor("000040", "40.00", "2");
    Sabor("000050", "50.00", "3");
    Sabor("000045", "45.00", "4");
    Sabor("000012", "35.00", "1");
    // 10,00 and 10,01 average to 10,005, which the rounding rows use.
    Sabor("000010", "10.00", "1");
    Sabor("000011", "10.01", "1");
    Sabor("000060", "0", "1");
    // 000201's large price of 45.9 with 000202's 55 gives the 50,45 average of the large-size row.
    Sabor("000201", "30.00", "1", 50, 45.9, 25);
    Sabor("000202", "40.00", "2", 60, 55, 0);
    // Kit 3 is reached from a fraction as *3. Its VALOT 25 and IMPFISCAL 4 are the price and
    // kitchen code the kit row expects.
    Logon->Executa("insert into KITMASTER (CODIGO, NOME, VALOT, IMPFISCAL) values ('3', 'KIT', 25, '4')");
}

}  // namespace

// The price rule and the size prices of one product.
class TestPriceRule : public QObject {
    Q_OBJECT
private slots:
    // Each row prices one product twice: by PrecoProduto with the promotion flag, and by a size
    // entry, with VFAMILIA 50, VGRANDE 45, VPEQUENA 30 and PESO 20 set in regra.
    void regra_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("cubagem");
        QTest::addColumn<bool>("promocao");
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<int>("scc4");
        QTest::addColumn<QString>("regra");
        QTest::addColumn<QString>("tamanho");  // "-": the price field keeps what it shows

        // With the promotion on, a non-zero CUBAGEM replaces VALOR in the rule, while the MEDIA
        // size still shows VALOR: 8,50 against 10,00.
        QTest::newRow("promotion on") << "10" << "8,5" << true << "2 MEDIA" << 0 << "8,50" << "10,00";
        QTest::newRow("promotion on, no promotional price") << "10" << "0" << true << "2 MEDIA" << 0 << "10,00"
                                                            << "10,00";
        QTest::newRow("promotion off") << "10" << "8,5" << false << "2 MEDIA" << 0 << "10,00" << "10,00";
        QTest::newRow("family") << "40" << "35" << true << "1 FAMILIA" << 0 << "35,00" << "50,00";
        QTest::newRow("large") << "40" << "0" << false << "3 GRANDE" << 0 << "40,00" << "45,00";
        QTest::newRow("small") << "40" << "0" << false << "4 PEQUENA" << 0 << "40,00" << "30,00";
        QTest::newRow("fifth size is PESO") << "40" << "0" << false << "5 BROTO" << 0 << "40,00" << "20,00";
        // A size number with no matching field, or an empty entry, gives no size price, written
        // here as "-".
        QTest::newRow("unknown size number") << "40" << "0" << false << "9 OUTRO" << 0 << "40,00" << "-";
        QTest::newRow("no size list entry") << "40" << "0" << false << "" << 0 << "40,00" << "-";
        QTest::newRow("option bits do not touch a product") << "40" << "0" << false << "4 PEQUENA" << 1023
                                                            << "40,00" << "30,00";
        // 10,005 comes out as 10,01 in both the rule and the size price.
        QTest::newRow("three decimals shown as two") << "10,005" << "0" << false << "2 MEDIA" << 0 << "10,01"
                                                     << "10,01";
    }
    // The size price uses the Comanda screen with the list visible and the product passed by
    // pointer, and every row expects no message.
    void regra()
    {
        QFETCH(QString, valor);
        QFETCH(QString, cubagem);
        QFETCH(bool, promocao);
        QFETCH(QString, entrada);
        QFETCH(int, scc4);
        QFETCH(QString, regra);
        QFETCH(QString, tamanho);
        Produto p;
        p.valor = *Decimal::Parse(valor);
        p.cubagem = *Decimal::Parse(cubagem);
        p.vfamilia = D("50");
        p.vgrande = D("45");
        p.vpequena = D("30");
        p.peso = D("20");
        QCOMPARE(PrecoProduto(p, promocao).Format(2), regra);
        const Preco t = PrecoSaidaTamanho(Tela::Comanda, "000200", &p, entrada, true, scc4);
        QCOMPARE(t.valor ? t.Texto() : QString("-"), tamanho);
        QVERIFY(t.mensagens.isEmpty());
    }

    // SaboresFracao splits the text between slashes into four slots, keeps an empty slot in its
    // place and drops anything after the fourth.
    void sabores_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QStringList>("sabores");
        QTest::newRow("two") << "/12/7/" << QStringList{"12", "7", "", ""};
        // A flavour only counts once its closing slash is read.
        QTest::newRow("last one not closed") << "/12/7" << QStringList{"12", "", "", ""};
        QTest::newRow("empty between") << "/12//7/" << QStringList{"12", "", "7", ""};
        QTest::newRow("at most four") << "/1/2/3/4/5/" << QStringList{"1", "2", "3", "4"};
        // Only the 20 characters after the leading slash are read, so the third flavour, which
        // starts at character 22, is cut off.
        QTest::newRow("characters 2 to 21 only") << "/123456789/123456789/12/"
                                                 << QStringList{"123456789", "123456789", "", ""};
        // Text without slashes yields four empty slots.
        QTest::newRow("no fraction") << "12" << QStringList{"", "", "", ""};
    }
    void sabores()
    {
        QFETCH(QString, codigo);
        QFETCH(QStringList, sabores);
        const Sabores s = SaboresFracao(codigo);
        QCOMPARE((QStringList{s.codigo[0], s.codigo[1], s.codigo[2], s.codigo[3]}), sabores);
    }

    // The leading number and blank of a size entry are dropped.
    void nomeTamanho() { QCOMPARE(NomeTamanho("3 GRANDE"), QString("GRANDE")); }
};
KESTROM_TEST(TestPriceRule)

class TestPricing : public QObject {
    Q_OBJECT
    std::unique_ptr<DbFixture> fx;

private slots:
    // initTestCase hands Semeia to the class fixture macro, and cleanupTestCase releases the
    // fixture held in fx.
    void initTestCase() { CLASS_DB_FIXTURE(fx, Semeia); }
    void cleanupTestCase() { fx.reset(); }
    // Fractions of two to four flavours, kits among them, on each screen.
    void fracao_data()
    {
        QTest::addColumn<int>("tela");
        QTest::addColumn<bool>("entrada");  // on resolving the code; else on leaving the size list
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<int>("scc4");
        QTest::addColumn<QString>("tamanho");
        QTest::addColumn<bool>("listaVisivel");
        QTest::addColumn<QString>("preco");  // "": no price
        QTest::addColumn<QString>("cozinha");
        QTest::addColumn<bool>("mostra");
        QTest::addColumn<bool>("foco");
        QTest::addColumn<QStringList>("mensagens");

        const int C = int(Tela::Comanda), B = int(Tela::Balcao), D = int(Tela::Delivery);
        const int M = kFracaoMaiorPreco;
        const QString f1 = "1 FAMILIA";
        const QStringList nada;
        // A missing flavour is reported with its code padded to six digits, while a code with an
        // asterisk is reported as typed.
        const auto naoLocalizado = [](const QString& c) {
            return "|    Codigo não Localizado / Codigo =" + c + "    |";
        };
        // Expected whenever no flavour has a price, after any not-found messages.
        const QString semPreco = MensagemFracaoSemPreco();

        // (30 + 40) / 2 = 35,00, and the highest of the two is 40,00.
        QTest::newRow("two, average") << C << true << "/30/40/" << 0 << f1 << false << "35,00" << "2" << false
                                      << false << nada;
        QTest::newRow("two, highest") << C << true << "/30/40/" << M << f1 << false << "40,00" << "2" << false
                                      << false << nada;
        QTest::newRow("other option bits") << C << true << "/30/40/" << (1023 & ~M) << f1 << false << "35,00" << "2"
                                           << false << false << nada;
        QTest::newRow("three, average") << C << true << "/30/40/50/" << 0 << f1 << false << "40,00" << "3" << false
                                        << false << nada;
        QTest::newRow("three, highest") << C << true << "/30/40/50/" << M << f1 << false << "50,00" << "3" << false
                                        << false << nada;
        // (30 + 40 + 50 + 45) / 4 = 41,25.
        QTest::newRow("four, average") << C << true << "/30/40/50/45/" << 0 << f1 << false << "41,25" << "4"
                                       << false << false << nada;
        QTest::newRow("four, highest") << C << true << "/30/40/50/45/" << M << f1 << false << "50,00" << "4"
                                       << false << false << nada;
        // 000999 is not found and is left out of the count, so the price is (30 + 40) / 2 = 35,00
        // rather than a division by three.
        QTest::newRow("missing flavour not counted") << C << true << "/30/40/999/" << 0 << f1 << false << "35,00"
                                                     << "2" << false << false
                                                     << QStringList{naoLocalizado("000999")};
        QTest::newRow("missing flavour, highest") << C << true << "/30/40/999/" << M << f1 << false << "40,00" << "2"
                                                  << false << false << QStringList{naoLocalizado("000999")};
        // (10,00 + 10,01) / 2 = 10,005 is rounded only at the end, to 10,01. (10 + 10 + 10,01) / 3
        // = 10,0033 gives 10,00.
        QTest::newRow("average rounded once") << C << true << "/10/11/" << 0 << f1 << false << "10,01" << "1" << false
                                              << false << nada;
        QTest::newRow("average of three thirds") << C << true << "/10/10/11/" << 0 << f1 << false << "10,00" << "1"
                                                 << false << false << nada;
        // A kit as second flavour counts at its VALOT: (35 + 25) / 2 = 30,00, with the kit's
        // kitchen code 4.
        QTest::newRow("kit flavour") << C << true << "/12/*3/" << 0 << f1 << false << "30,00" << "4" << false
                                     << false << nada;
        QTest::newRow("kit not found") << C << true << "/30/*9/" << 0 << f1 << false << "30,00" << "1" << false
                                       << false << QStringList{"|    Kit não Localizado / Codigo =9    |"};
        // A third slot that starts with an asterisk is looked up as a product code, not as a kit,
        // and is not found.
        QTest::newRow("no kit as third flavour") << C << true << "/30/40/*3/" << 0 << f1 << false << "35,00" << "2"
                                                 << false << false << QStringList{naoLocalizado("*3")};
        QTest::newRow("unclosed last flavour") << C << true << "/12/40" << 0 << f1 << false << "35,00" << "1"
                                               << false << false << nada;
        // On entry with the family size first, sized flavours take VFAMILIA: (50 + 60) / 2 =
        // 55,00. The size list is shown and focused.
        QTest::newRow("sized pizzas on entry") << C << true << "/201/202/" << 0 << f1 << false << "55,00" << "2"
                                               << true << true << nada;
        QTest::newRow("sized pizzas on entry, highest") << C << true << "/201/202/" << M << f1 << false << "60,00"
                                                        << "2" << true << true << nada;
        // A sized flavour in second place shows the list without focus. 40,00 matches (30 + 50) /
        // 2, that is 000030's VALOR with 000201's VFAMILIA.
        QTest::newRow("second flavour shows sizes unfocused") << C << true << "/30/201/" << 0 << f1 << false
                                                              << "40,00" << "1" << true << false << nada;
        // Leaving the list on the large size averages VGRANDE: (45,90 + 55) / 2 = 50,45.
        QTest::newRow("size left: large") << C << false << "/201/202/" << 0 << "3 GRANDE" << true << "50,45" << "2"
                                          << true << false << nada;
        // 000202 has no small price and is skipped, so 000201's 25,00 stands alone, yet the
        // kitchen code still follows 000202.
        QTest::newRow("size left: small, unpriced flavour") << C << false << "/201/202/" << 0 << "4 PEQUENA" << true
                                                            << "25,00" << "2" << true << false << nada;
        // When the list is left, a kit slot is looked up as a product code and not found, so
        // 000012's 35,00 stands alone.
        QTest::newRow("size left: no kits") << C << false << "/12/*3/" << 0 << f1 << false << "35,00" << "1" << false
                                            << false << QStringList{naoLocalizado("*3")};
        // With the list hidden the size is ignored and VALOR is averaged: (30 + 40) / 2.
        QTest::newRow("size list hidden") << C << false << "/201/202/" << 0 << f1 << false << "35,00" << "2" << false
                                          << false << nada;
        // 000060 is priced at zero and 000999 is missing, so there is no price text and semPreco
        // is set.
        QTest::newRow("no flavour priced") << C << true << "/60/999/" << 0 << f1 << false << "" << "1" << false
                                           << false << QStringList{naoLocalizado("000999"), semPreco};
        QTest::newRow("no flavour priced, highest") << C << true << "/60/999/" << M << f1 << false << "" << "1"
                                                    << false << false << QStringList{naoLocalizado("000999"), semPreco};
        QTest::newRow("no flavour priced in the size") << C << false << "/202/60/" << 0 << "4 PEQUENA" << true << ""
                                                       << "1" << true << false << QStringList{semPreco};

        // The counter averages like Comanda, (40 + 50) / 2 = 45,00, but treats kit 3 as no
        // flavour.
        QTest::newRow("counter, average") << B << true << "/40/50/" << 0 << f1 << false << "45,00" << "3" << false
                                          << false << nada;
        QTest::newRow("counter, highest") << B << true << "/40/50/" << M << f1 << false << "50,00" << "3" << false
                                          << false << nada;
        QTest::newRow("counter, kit is no flavour") << B << true << "/12/*3/" << 0 << f1 << false << "35,00" << "1"
                                                    << false << false << QStringList{naoLocalizado("*3")};
        // On the counter, leaving with the list hidden still shows and focuses the sizes and
        // prices the family size.
        QTest::newRow("counter, sizes shown") << B << false << "/201/202/" << 0 << f1 << false << "55,00" << "2"
                                              << true << true << nada;

        // Delivery takes the first flavour's VALOR here, 30,00, not the average.
        QTest::newRow("delivery, first flavour's price") << D << false << "/30/40/" << 0 << f1 << false << "30,00"
                                                         << "2" << false << false << nada;
        QTest::newRow("delivery, family size") << D << false << "/201/202/" << 0 << f1 << true << "55,00" << "2"
                                               << true << true << nada;
        QTest::newRow("delivery, family size, highest") << D << false << "/201/202/" << M << f1 << true << "60,00"
                                                        << "2" << true << true << nada;
        // With 000999 missing, 000201's family price of 50,00 stands alone.
        QTest::newRow("delivery, one flavour missing") << D << false << "/201/999/" << 0 << f1 << true << "50,00"
                                                       << "1" << true << true << QStringList{naoLocalizado("000999")};
    }
    // entrada picks the path: PrecificaFracao with Entrada options when the code is resolved, or
    // PrecoSaidaTamanho with no product when the size list is left. An empty expected price must
    // also set semPreco.
    void fracao()
    {
        QFETCH(int, tela);
        QFETCH(bool, entrada);
        QFETCH(QString, codigo);
        QFETCH(int, scc4);
        QFETCH(QString, tamanho);
        QFETCH(bool, listaVisivel);
        QFETCH(QString, preco);
        QFETCH(QString, cozinha);
        QFETCH(bool, mostra);
        QFETCH(bool, foco);
        QFETCH(QStringList, mensagens);

        const Preco p = entrada ? PrecificaFracao(codigo, OpcoesFracao::Entrada(Tela(tela), scc4, tamanho))
                                : PrecoSaidaTamanho(Tela(tela), codigo, nullptr, tamanho, listaVisivel, scc4);
        QCOMPARE(p.Texto(), preco);
        QCOMPARE(p.semPreco, preco.isEmpty());
        QCOMPARE(p.cozinha.value_or("-"), cozinha);
        QCOMPARE(p.mostraTamanhos, mostra);
        QCOMPARE(p.focoTamanhos, foco);
        QCOMPARE(p.mensagens, mensagens);
    }

    void entradasTamanho()
    {
        // Five entries in this order; regra relies on the same numbers.
        QCOMPARE(EntradasTamanho(), (QStringList{"1 FAMILIA", "2 MEDIA", "3 GRANDE", "4 PEQUENA", "5 BROTO"}));
    }
};
KESTROM_DB_TEST(TestPricing)

#include "TestPricing.moc"
