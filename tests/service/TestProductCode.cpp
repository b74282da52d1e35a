/*
 * Checks how typed text in a code field becomes an item on the Comanda, counter and delivery
 * screens, along with the text helpers behind it. TestCodeText needs no database and covers the
 * six-digit padding and the typed and label quantities. TestProductCode seeds products, a kit,
 * complements and an accompaniment through Semeia. It then drives ResolveCodigo with a
 * ContextoCodigo whose screen, promotion flag, first size and lookup callbacks vary per test. It
 * also checks the add-on list class Acompanha, which items are sold by size, and how a size is
 * written into an item name and read back.
 */
#include "foundation/Logon.h"
#include "foundation/Shared.h"
#include "foundation/ProductCode.h"
#include "ClassFixture.h"
#include "support/TestRegistry.h"

#include <QTest>

namespace {

using Tipo = ItemCodigo::Tipo;

// Inserts one product. COMPOSICAO "S" marks a composed product, and the three size prices default
// to zero.
void Produto_(const QString& codigo, const QString& nome, const QString& valor, const QString& clas,
              int classe = 0, const QString& cubagem = "0", const QString& composicao = "N", double vfamilia = 0,
              double vgrande = 0, double vpequena = 0)
{
    Logon->Executa("insert into PRODUTOS (CODIGO, NOME, VALOR, CUBAGEM, CLAS, CLASSE, COMPOSICAO, VFAMILIA, "
                   "VGRANDE, VPEQUENA) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                   {codigo, nome, valor, cubagem, clas, classe, composicao, vfamilia, vgrande, vpequena});
}

// 000012's CLASSE 3 equals the GRUPO of both complements, and it is the only product with an
// ACOMPANHA text. 000130's CUBAGEM 8.50 is the promotional price the promotion rows expect. 000201
// has VALOR 0 and only a family price.
void Semeia()
{
    Produto_("000012", "X-BURGUER", "9.00", "1", 3);
    Produto_("000123", "QUEIJO PRATO KG", "10.00", "0");
    Produto_("000051", "PRESUNTO KG", "50.00", "0");
    // Priced at zero, so a scale label for it is refused.
    Produto_("000077", "MORTADELA KG", "0", "0");
    Produto_("000125", "COMBO FAMILIA", "20.00", "2", 0, "0", "S");
    Produto_("000130", "SUCO DE LARANJA", "10.00", "3", 0, "8.50");
    // Seven-digit codes and bar codes are stored as typed, without padding.
    Produto_("1234567", "AGUA SEM GAS", "3.00", "0");
    Produto_("7891234567895", "REFRIGERANTE LATA", "4.50", "0");
    Produto_("PAO", "PAO DE QUEIJO", "1.00", "0");
    Produto_("000200", "PIZZA CALABRESA", "40.00", "4", 0, "0", "N", 50, 45, 30);
    Produto_("000201", "PIZZA SO FAMILIA", "0", "4", 0, "0", "N", 60);
    // Kit 7 costs 25 and carries kitchen code 02, which the counter kit row reads back as 2.
    Logon->Executa("insert into KITMASTER (CODIGO, NOME, VALOT, IMPFISCAL) values ('7', 'KIT FESTA', 25, '02')");
    Logon->Executa("insert into COMPLEMENTO (CODIGO, NOME, GRUPO, VALOR) values (1, 'BACON', 3, 2.5)");
    Logon->Executa("insert into COMPLEMENTO (CODIGO, NOME, GRUPO, VALOR) values (2, 'OVO', 3, 1.9)");
    // Longer than 20 characters, so the Comanda list cuts it to SEM CEBOLA E SEM TOM while
    // delivery keeps it whole.
    Logon->Executa("insert into ACOMPANHA (CODIGO, PRODUTO) values ('000012', 'SEM CEBOLA E SEM TOMATE POR FAVOR')");
}

// Flattens each add-on line into three fields joined by bars, with the value at two decimals, so
// whole lists compare as strings.
QStringList Textos(const QList<LinhaAcompanha>& linhas)
{
    QStringList r;
    for (const LinhaAcompanha& l : linhas)
        r << l.X + "|" + l.Produto + "|" + l.Valor.Format(2);
    return r;
}

}  // namespace

// The text rules every screen shares.
class TestCodeText : public QObject {
    Q_OBJECT
private slots:
    // SeisDigitosCurto pads only text shorter than six characters. SeisDigitos also rewrites text
    // that reads as a whole number, dropping the leading zeros of long codes.
    void seisDigitos_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("curto");   // shorter than 6 characters only
        QTest::addColumn<QString>("sempre");  // any whole number
        QTest::newRow("short number") << "12" << "000012" << "000012";
        QTest::newRow("six digits") << "000012" << "000012" << "000012";
        QTest::newRow("blanks around") << " 12 " << "000012" << "000012";
        QTest::newRow("seven digits") << "1234567" << "1234567" << "1234567";
        // 0001234567 reads as 1234567, which already has six digits or more, so only the zeros go.
        QTest::newRow("leading zeros of a long code") << "0001234567" << "0001234567" << "1234567";
        // Numbers too large for 32 bits, here and in the next row, are left as typed by both
        // functions.
        QTest::newRow("bar code is no whole number") << "7891234567895" << "7891234567895" << "7891234567895";
        QTest::newRow("beyond 32 bits") << "2147483648" << "2147483648" << "2147483648";
        QTest::newRow("letters") << "abc" << "abc" << "abc";
        QTest::newRow("kit mark") << "*12" << "*12" << "*12";
        // The sign stays in front of the padding.
        QTest::newRow("negative") << "-5" << "-000005" << "-000005";
        QTest::newRow("empty") << "" << "" << "";
    }
    void seisDigitos()
    {
        QFETCH(QString, texto);
        QFETCH(QString, curto);
        QFETCH(QString, sempre);
        QCOMPARE(SeisDigitosCurto(texto), curto);
        QCOMPARE(SeisDigitos(texto), sempre);
    }

    // A typed quantity that is zero, blank or not a number falls back to one. TextoQuantidade
    // writes three decimals right-aligned in eight characters. QuantidadeEtiqueta yields nothing
    // when the price is a default Decimal.
    void quantidades()
    {
        QCOMPARE(QuantidadeDigitada("2,5"), Decimal::FromMilli(2500));
        QCOMPARE(QuantidadeDigitada("0"), Decimal::FromInt(1));
        QCOMPARE(QuantidadeDigitada("0,000"), Decimal::FromInt(1));
        QCOMPARE(QuantidadeDigitada("abc"), Decimal::FromInt(1));
        QCOMPARE(QuantidadeDigitada(""), Decimal::FromInt(1));
        QCOMPARE(TextoQuantidade(Decimal::FromMilli(1234)), QString("   1,234"));
        QVERIFY(!QuantidadeEtiqueta(Decimal::FromInt(12), Decimal()));
    }
};
KESTROM_TEST(TestCodeText)

class TestProductCode : public QObject {
    Q_OBJECT
    std::unique_ptr<DbFixture> fx;

private slots:
    void initTestCase() { CLASS_DB_FIXTURE(fx, Semeia); }
    void cleanupTestCase() { fx.reset(); }
    // The lookup and fraction tests set these globals and expect ResolveCodigo not to reuse them,
    // so they are cleared before each test.
    void init()
    {
        CodigoEscolhido.clear();
        DescricaoEscolhida.clear();
    }

    // Everything a code field can be given, on each screen.
    void resolve_data()
    {
        QTest::addColumn<int>("tela");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("promocao");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("preco");
        QTest::addColumn<QString>("quantidade");
        QTest::addColumn<QString>("cozinha");  // "-": the field keeps its own
        QTest::addColumn<bool>("tamanhos");
        QTest::addColumn<QString>("mensagem");

        const int C = int(Tela::Comanda), B = int(Tela::Balcao), D = int(Tela::Delivery);
        const int P = int(Tipo::Produto), R = int(Tipo::Recusado);
        const QString naoC = MensagemNaoLocalizado(Tela::Comanda);
        const QString naoB = MensagemNaoLocalizado(Tela::Balcao);
        const QString naoD = MensagemNaoLocalizado(Tela::Delivery);
        const QString um = "   1,000";

        // Comanda pads short codes to six digits and reports the product's CLAS as the kitchen
        // code.
        QTest::newRow("short code padded") << C << "12" << false << P << "000012" << "X-BURGUER" << "9,00" << ""
                                           << "1" << false << "";
        QTest::newRow("six digits as typed") << C << "000012" << false << P << "000012" << "X-BURGUER" << "9,00"
                                             << "" << "1" << false << "";
        QTest::newRow("seven digits unchanged") << C << "1234567" << false << P << "1234567" << "AGUA SEM GAS"
                                                << "3,00" << "" << "0" << false << "";
        QTest::newRow("bar code") << C << "7891234567895" << false << P << "7891234567895" << "REFRIGERANTE LATA"
                                  << "4,50" << "" << "0" << false << "";
        // 2012300012349 carries product 0123 and the amount 12,34. At 10,00 a unit that is 1,234
        // units, and the unit price stays 10,00.
        QTest::newRow("price label 12,34 at 10,00") << C << "2012300012349" << false << P << "000123"
                                                    << "QUEIJO PRATO KG" << "10,00" << "   1,234" << "0" << false
                                                    << "";
        // A label for a product priced at zero, or for an unknown one, is refused and leaves no
        // code in the field.
        QTest::newRow("label of an unpriced product") << C << "2007700005004" << false << R << "" << "" << "" << ""
                                                      << "-" << false << MensagemEtiquetaSemPreco("000077");
        QTest::newRow("label of an unknown product") << C << "2099900001005" << false << R << "" << "" << "" << ""
                                                     << "-" << false << naoC;
        // The amount digits 000ABCD are not a number, so the label is refused with its own
        // message.
        QTest::newRow("label amount no number") << C << "20123000ABCD9" << false << R << "" << "" << "" << "" << "-"
                                                << false << "Etiqueta de balança inválida: o valor não é um número.";
        // On Comanda an unknown code is cleared, while the counter and delivery keep it padded.
        QTest::newRow("unknown code emptied") << C << "999" << false << R << "" << "" << "" << "" << "-" << false
                                              << naoC;
        // A leading asterisk is dropped for a plain product, while a composed one comes back with
        // it whether it was typed or not.
        QTest::newRow("asterisk dropped") << C << "*12" << false << P << "000012" << "X-BURGUER" << "9,00" << ""
                                          << "1" << false << "";
        QTest::newRow("composed comes back marked") << C << "*125" << false << P << "*000125" << "COMBO FAMILIA"
                                                    << "20,00" << "" << "2" << false << "";
        QTest::newRow("composed typed without mark") << C << "125" << false << P << "*000125" << "COMBO FAMILIA"
                                                     << "20,00" << "" << "2" << false << "";
        // Only an upper-case C asks for the kitchen print.
        QTest::newRow("C prints the kitchen") << C << "C" << false << int(Tipo::Cozinha) << "" << "" << "" << ""
                                              << "-" << false << "";
        QTest::newRow("lower-case c is a code") << C << "c" << false << R << "" << "" << "" << "" << "-" << false
                                                << naoC;
        // Blank text resolves to nothing and gives no message.
        QTest::newRow("empty") << C << "  " << false << int(Tipo::Nada) << "" << "" << "" << "" << "-" << false
                               << "";
        // PÃO matches PAO once accents are removed.
        QTest::newRow("accents removed") << C << "PÃO" << false << P << "PAO" << "PAO DE QUEIJO" << "1,00" << ""
                                         << "0" << false << "";
        QTest::newRow("promotion") << C << "130" << true << P << "000130" << "SUCO DE LARANJA" << "8,50" << "" << "3"
                                   << false << "";
        // A sized product is priced by the size the list shows: its first.
        QTest::newRow("sizes shown") << C << "200" << false << P << "000200" << "PIZZA CALABRESA" << "50,00" << ""
                                     << "4" << true << "";
        // 000201 has VALOR 0 but a family price, so the first size, 1 FAMILIA, gives 60,00 and the
        // list is shown.
        QTest::newRow("family size only") << C << "201" << false << P << "000201" << "PIZZA SO FAMILIA" << "60,00"
                                          << "" << "4" << true << "";
        // A typed fraction keeps its code and its name joins the halves. The price averages 9,00
        // and 10,00 to 9,50, with 000123's CLAS 0 as the kitchen code.
        QTest::newRow("typed fraction") << C << "/12/123/" << false << int(Tipo::Fracao) << "/12/123/" << "1/2-X-BURGUER 1/2-QUEIJO PRATO KG\r\n"
                                        << "9,50" << "" << "0" << false << "";

        // 125,03 at 50,00 is 2,5006 units, shown rounded to 2,501.
        QTest::newRow("counter label 125,03 at 50,00") << B << "2005100125031" << false << P << "000051"
                                                       << "PRESUNTO KG" << "50,00" << "   2,501" << "0" << false << "";
        QTest::newRow("counter unknown keeps code") << B << "999" << false << R << "000999" << "" << "" << "" << "-"
                                                    << false << naoB;
        // The counter treats 000000 as a code to look up, not as the product search.
        QTest::newRow("counter 000000 is a code") << B << "000000" << false << R << "000000" << "" << "" << "" << "-"
                                                  << false << naoB;
        // On the counter an asterisk code resolves as a kit, with name KIT FESTA, VALOT 25 and
        // kitchen code 02 read as 2.
        QTest::newRow("counter kit") << B << "*7" << false << int(Tipo::Kit) << "*7" << "KIT FESTA" << "25,00" << ""
                                     << "2" << false << "";
        QTest::newRow("counter kit unknown") << B << "*8" << false << R << "*8" << "" << "" << "" << "-" << false
                                             << "      Prato não Localizado        ";
        // No size list on screen without a large size: the price rule, not the family price.
        QTest::newRow("counter sizes only with VGRANDE") << B << "201" << false << P << "000201" << "PIZZA SO FAMILIA"
                                                         << "0,00" << "" << "4" << false << "";
        // The counter applies the promotion like Comanda; delivery does not.
        QTest::newRow("counter promotion") << B << "130" << true << P << "000130" << "SUCO DE LARANJA" << "8,50" << ""
                                           << "3" << false << "";

        QTest::newRow("delivery ignores promotion") << D << "130" << true << P << "000130" << "SUCO DE LARANJA"
                                                    << "10,00" << um << "3" << false << "";
        // 4,50 at 9,00 is half a unit.
        QTest::newRow("delivery label 4,50 at 9,00") << D << "2001200004509" << false << P << "000012" << "X-BURGUER"
                                                     << "9,00" << "   0,500" << "-" << false << "";
        QTest::newRow("delivery unknown") << D << "999" << false << R << "000999" << "" << "" << "" << "-" << false
                                          << naoD;
        // Delivery shows the size list for 000200 but keeps VALOR 40,00 instead of the family
        // price.
        QTest::newRow("delivery sizes") << D << "200" << false << P << "000200" << "PIZZA CALABRESA" << "40,00" << um
                                        << "4" << true << "";
    }
    // primeiroTamanho stands for the size the list shows first. The kitchen code is read through
    // value_or so that "-" can express none, and at most one message is expected.
    void resolve()
    {
        QFETCH(int, tela);
        QFETCH(QString, texto);
        QFETCH(bool, promocao);
        QFETCH(int, tipo);
        QFETCH(QString, codigo);
        QFETCH(QString, nome);
        QFETCH(QString, preco);
        QFETCH(QString, quantidade);
        QFETCH(QString, cozinha);
        QFETCH(bool, tamanhos);
        QFETCH(QString, mensagem);

        ContextoCodigo c;
        c.tela = Tela(tela);
        c.promocao = promocao;
        c.primeiroTamanho = "1 FAMILIA";
        const ItemCodigo r = ResolveCodigo(texto, c);
        QCOMPARE(int(r.tipo), tipo);
        QCOMPARE(r.codigo, codigo);
        QCOMPARE(r.nome, nome);
        QCOMPARE(r.preco.Texto(), preco);
        QCOMPARE(r.quantidade ? TextoQuantidade(*r.quantidade) : QString(), quantidade);
        QCOMPARE(r.preco.cozinha.value_or("-"), cozinha);
        QCOMPARE(r.preco.mostraTamanhos, tamanhos);
        QCOMPARE(r.Mensagens(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
    }

    void pesquisa()
    {
        // Counts calls to the lookup callback, proving which texts open it.
        int chamadas = 0;
        ContextoCodigo c;
        c.escolheProduto = [&] {
            ++chamadas;
            return QString("12");
        };
        // The field takes the choice and keeps the focus; leaving it again resolves it.
        for (const QString t : {"0", "000000", " 0 "}) {
            // Each of these spellings of zero opens the lookup and returns its choice unpadded as
            // Pesquisa, leaving the field to resolve it later.
            const ItemCodigo r = ResolveCodigo(t, c);
            QCOMPARE(int(r.tipo), int(Tipo::Pesquisa));
            QCOMPARE(r.codigo, QString("12"));
        }
        QCOMPARE(chamadas, 3);

        // A lookup closed without a choice leaves nothing of an older one behind.
        CodigoEscolhido = "000130";
        // The callback returns the global, so the empty code expected below shows that
        // CodigoEscolhido is cleared before the callback reads it.
        c.escolheProduto = [&] {
            ++chamadas;
            return CodigoEscolhido;
        };
        const ItemCodigo r = ResolveCodigo("0", c);
        QCOMPARE(r.codigo, QString());
        QCOMPARE(CodigoEscolhido, QString());
        // An empty code resolves to nothing without opening the lookup again.
        QCOMPARE(int(ResolveCodigo(r.codigo, c).tipo), int(Tipo::Nada));

        // The counter sale opens it only for "0".
        c.tela = Tela::Balcao;
        QCOMPARE(int(ResolveCodigo("000000", c).tipo), int(Tipo::Recusado));
        // The count stays at 4: neither the empty code nor the counter's 000000 opened the lookup.
        QCOMPARE(chamadas, 4);

        // The delivery order resolves the choice at once.
        c.tela = Tela::Delivery;
        c.escolheProduto = [] { return QString("12"); };
        // Delivery pads the chosen 12 and resolves it to product 000012 in one step.
        const ItemCodigo d = ResolveCodigo("0", c);
        QCOMPARE(int(d.tipo), int(Tipo::Produto));
        QCOMPARE(d.codigo, QString("000012"));
        c.escolheProduto = [] { return QString(); };
        // An empty choice resolves to nothing.
        QCOMPARE(int(ResolveCodigo("0", c).tipo), int(Tipo::Nada));
    }

    void fracaoPeloDialogo()
    {
        // A lone slash opens the fraction dialog through escolheFracao, which returns the code and
        // the description that becomes the name.
        ContextoCodigo c;
        c.primeiroTamanho = "1 FAMILIA";
        const QString descricao = "1/2-X-BURGUER 1/2-QUEIJO PRATO KG\r\n";
        c.escolheFracao = [&] { return EscolhaFracao{"/12/123/", descricao}; };
        ItemCodigo r = ResolveCodigo("/", c);
        QCOMPARE(int(r.tipo), int(Tipo::Fracao));
        QCOMPARE(r.codigo, QString("/12/123/"));
        QCOMPARE(r.nome, descricao);
        // (9,00 + 10,00) / 2 = 9,50.
        QCOMPARE(r.preco.Texto(), QString("9,50"));
        // The complements of the first flavour's group; the fraction code has no accompaniments.
        QCOMPARE(Textos(r.acompanhamentos), (QStringList{"X|BACON 2,50|2,50", "X|OVO 1,90|1,90"}));

        // A single flavour is a product.
        c.escolheFracao = [] { return EscolhaFracao{"12", "X-BURGUER\r\n"}; };
        // A choice without slashes resolves as the product it names, padded to 000012.
        r = ResolveCodigo("/", c);
        QCOMPARE(int(r.tipo), int(Tipo::Produto));
        QCOMPARE(r.codigo, QString("000012"));

        // Closed without flavours: nothing is launched, whatever an older lookup chose.
        for (Tela tela : {Tela::Comanda, Tela::Balcao, Tela::Delivery}) {
            c.tela = tela;
            CodigoEscolhido = "000012";
            // The callback hands back the global set just above, so getting Nada with an empty
            // code on every screen means the global was cleared first.
            c.escolheFracao = [] { return EscolhaFracao{CodigoEscolhido, DescricaoEscolhida}; };
            r = ResolveCodigo("/", c);
            QCOMPARE(int(r.tipo), int(Tipo::Nada));
            QCOMPARE(r.codigo, QString());
        }
    }

    void acompanhamentos()
    {
        ContextoCodigo c;
        // Resolving 000012 lists its group's complements at their prices, then its accompaniment
        // text at 0,00, cut to 20 characters.
        ItemCodigo r = ResolveCodigo("12", c);
        QCOMPARE(Textos(r.acompanhamentos),
                 (QStringList{"X|BACON 2,50|2,50", "X|OVO 1,90|1,90", "X|SEM CEBOLA E SEM TOM|0,00"}));

        Acompanha a;
        // Acompanha takes the offered lines, with a total of zero until one is chosen. Alterna(1)
        // toggles the second line, OVO, so the total becomes 1,90.
        a.Oferece(r.acompanhamentos);
        QCOMPARE(a.Total(), Decimal());  // offered, none chosen
        a.Alterna(1);
        QCOMPARE(a.Total(), Decimal::FromMilli(1900));
        // Inclui adds free text as a zero-priced line and refuses blank text.
        QVERIFY(a.Inclui("SEM SAL"));
        QVERIFY(!a.Inclui("   "));
        // RetiraNaoEscolhidos drops the lines not chosen, leaving OVO and the free line, so the
        // total stays 1,90.
        a.RetiraNaoEscolhidos();
        QCOMPARE(Textos(a.linhas), (QStringList{"|OVO 1,90|1,90", "|SEM SAL|0,00"}));
        QCOMPARE(a.Total(), Decimal::FromMilli(1900));

        // The delivery order lists longer texts; a label offers nothing.
        c.tela = Tela::Delivery;
        r = ResolveCodigo("12", c);
        QCOMPARE(r.acompanhamentos.last().Produto, QString("SEM CEBOLA E SEM TOMATE POR FAVOR"));
        // A scale label brings no add-ons, even on delivery.
        QVERIFY(ResolveCodigo("2001200004509", c).acompanhamentos.isEmpty());
        // The counter sale has no add-on list.
        c.tela = Tela::Balcao;
        QVERIFY(ResolveCodigo("12", c).acompanhamentos.isEmpty());
    }

    // Which items are sold by size: a sized product, or a fraction with a sized
    // flavour whatever its place; kits and unsized flavours are not.
    void vendidoPorTamanho_data()
    {
        // A plain code is judged by the product row passed in, so without one even 000200 is not
        // sized. A fraction is judged by looking up its closed flavours.
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("produto");  // the product row last read; empty: none
        QTest::addColumn<bool>("esperado");
        QTest::newRow("sized product") << "000200" << "000200" << true;
        QTest::newRow("unsized product") << "000012" << "000012" << false;
        QTest::newRow("no product read") << "000200" << "" << false;
        QTest::newRow("half-and-half, sized first") << "/200/12/" << "" << true;
        QTest::newRow("half-and-half, sized last") << "/12/130/201/" << "" << true;
        QTest::newRow("family size only") << "/201/12/" << "" << true;
        QTest::newRow("no sized flavour") << "/12/130/" << "" << false;
        // A kit slot counts as unsized, and 000012 is unsized too.
        QTest::newRow("kit flavour") << "/*7/12/" << "" << false;
        // 000200 lacks its closing slash, so it is not read as a flavour.
        QTest::newRow("unclosed flavour is none") << "/12/200" << "" << false;
        QTest::newRow("unknown flavours") << "/998/999/" << "" << false;
    }
    void vendidoPorTamanho()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, produto);
        QFETCH(bool, esperado);
        // LeProduto reads the row, and an empty column passes a null product.
        const std::optional<Produto> p = produto.isEmpty() ? std::nullopt : LeProduto(produto);
        QCOMPARE(VendidoPorTamanho(codigo, p ? &*p : nullptr), esperado);
    }

    // One naming rule: the size's name, then the item's; read back from what was stored.
    void tamanhoNoNome_data()
    {
        // TamanhoDoNome returns the size entry whose name opens the item name and is followed by
        // two blanks or a hyphen; anything else gives an empty entry.
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("entrada");  // TamanhoDoNome
        QTest::newRow("comanda") << "GRANDE  PIZZA CALABRESA" << "3 GRANDE";
        QTest::newRow("half-and-half") << "PEQUENA  1/2-CALABRESA 1/2-MUSSARELA\r\n" << "4 PEQUENA";
        QTest::newRow("counter") << "MEDIA-PIZZA" << "2 MEDIA";
        // GRANDE is followed here by a single blank, so only 6 GRANDE FAMILIA matches.
        QTest::newRow("two-word size") << "GRANDE FAMILIA  PIZZA" << "6 GRANDE FAMILIA";
        QTest::newRow("no separator") << "GRANDES PIZZAS" << "";
        QTest::newRow("size alone") << "GRANDE" << "";
        QTest::newRow("one blank") << "GRANDE PIZZA" << "";
        QTest::newRow("not first") << "PIZZA GRANDE  X" << "";
        QTest::newRow("no size") << "1/2-CALABRESA 1/2-MUSSARELA\r\n" << "";
        // Text that does not open with a size name gives nothing.
        QTest::newRow("history of a sale") << "Cli: 5   Valor: 52,5" << "";
    }
    void tamanhoNoNome()
    {
        QFETCH(QString, nome);
        QFETCH(QString, entrada);
        const QStringList tamanhos{"1 FAMILIA", "2 MEDIA", "3 GRANDE", "4 PEQUENA", "6 GRANDE FAMILIA", "7 "};
        QCOMPARE(TamanhoDoNome(nome, tamanhos), entrada);
        // NomeComTamanho writes the size name, two blanks and the item, dropping a trailing CR LF,
        // or joins them with the separator given.
        QCOMPARE(NomeComTamanho("4 PEQUENA", "1/2-A 1/2-B\r\n"), QString("PEQUENA  1/2-A 1/2-B"));
        QCOMPARE(NomeComTamanho("3 GRANDE", "PIZZA", "-"), QString("GRANDE-PIZZA"));
    }
};
KESTROM_DB_TEST(TestProductCode)

#include "TestProductCode.moc"
