/*
 * Tests the counter sale's helpers in Balcao without opening a window: building or refusing an
 * item, the table's item list and kitchen queue, shortening fraction codes, the balance with
 * discount and change, the sale handed to the recorder, the credit check, the terminal's counter
 * files and the printed tickets and receipt. Each data-driven slot is paired with a _data slot
 * whose rows QFETCH reads back by column name. The file and print slots open a RootFixture and
 * write their own setup.INI before calling the code. init resets the shared globals before every
 * slot.
 */
#include "foundation/Config.h"
#include "foundation/Shared.h"
#include "foundation/SharedRoutines.h"
#include "foundation/Pricing.h"
#include "foundation/ProductCode.h"
#include "service/VendaBalcao.h"
#include "support/DbFixture.h"
#include "support/TestRegistry.h"

#include <QTest>

// The counter sale's plain code: items refused or built, the kitchen queue, the
// balance with discount and change, the counter files and the printed documents.
class TestVendaBalcao : public QObject {
    Q_OBJECT

    static Decimal V(const char* s) { return *Decimal::ParseAny(QString::fromLatin1(s)); }
    // A fixed moment, so every printed date line is exactly "05/03/24  -  14:07:33".
    static QDateTime Momento() { return QDateTime(QDate(2024, 3, 5), QTime(14, 7, 33)); }

private slots:
    void init()
    {
        // The option flags and company name are globals, so one slot's values would otherwise leak
        // into the next; "BAR DO ZE" is the header the ticket slots expect.
        OpcoesSCC5 = OpcoesSCC4 = 0;
        NomeEmpresa = QStringLiteral("BAR DO ZE");
    }

    void itemRefusedOrBuilt_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("quant");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("mensagem");
        // The item type goes through the table as an int and is cast back to Balcao::TipoItem in
        // itemRefusedOrBuilt; a row with an empty message expects the item to be built.
        const int produto = int(Balcao::TipoItem::Produto), fracao = int(Balcao::TipoItem::Fracao),
                  etiqueta = int(Balcao::TipoItem::Etiqueta);
        // A code of spaces alone counts as no product.
        QTest::newRow("empty code") << "  " << "1" << "10,00" << produto << Balcao::MensagemProdutoNaoSelecionado();
        // The quantity rule of every launch: its own reasons.
        for (const char* q : {"-1", "999999999"}) {
            // The expected text comes from QuantidadeCampo itself, so these rows follow its
            // wording; the QVERIFY stops building the table if it ever accepts the value.
            QString erro;
            QVERIFY(!QuantidadeCampo(q, &erro));
            QTest::addRow("quantity %s", q) << "000012" << q << "10,00" << produto << erro;
        }
        // What is no number is refused naming its field.
        QTest::newRow("quantity 2x") << "000012" << "2x" << "10,00" << produto
                                     << "  O campo \"Quantidade\" precisa ser um número: 2x  ";
        QTest::newRow("price no number") << "000012" << "1" << "abc" << produto
                                         << "  O campo \"Valor\" precisa ser um número: abc  ";
        QTest::newRow("price empty") << "000012" << "1" << "" << produto << "  O campo \"Valor\" precisa ser um número  ";
        // A fraction priced 0 is refused, while the plain product at 0,00 further down is accepted
        // as free.
        QTest::newRow("fraction priced 0") << "/101/102/" << "1" << "0,00" << fracao << MensagemFracaoSemPreco();
        QTest::newRow("label priced 0") << "000051" << "2,501" << "0,00" << etiqueta
                                        << MensagemEtiquetaSemPreco("000051");
        QTest::newRow("code too long for the stock card") << "/123456/234567/" << "1" << "45,00" << fracao
                                                          << Balcao::MensagemCodigoLongo();
        QTest::newRow("free product") << "000012" << "1" << "0,00" << produto << QString();
        // An eleven-character kit code, "*" plus ten, is accepted.
        QTest::newRow("kit of 10 characters") << "*KIT4567890" << "1" << "30,00" << produto << QString();
    }
    void itemRefusedOrBuilt()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, quant);
        QFETCH(QString, valor);
        QFETCH(int, tipo);
        QFETCH(QString, mensagem);
        Balcao::EntradaItem e;
        e.codigo = codigo;
        e.quantidade = quant;
        e.valor = valor;
        // Printer and name stay fixed so only code, quantity, price and type vary between rows.
        e.cozinha = "1";
        e.nome = "X";
        e.tipo = Balcao::TipoItem(tipo);
        QCOMPARE(Balcao::MontaItem(e).mensagem, mensagem);
    }

    // A sized item names its size in the list (14 characters) and in the queue; a
    // printer "0" item gets no queue row; removing one of two equal items removes
    // one queue row.
    void itemRowsAndQueue()
    {
        Balcao::EntradaItem e;
        e.codigo = "000077";
        e.quantidade = "2";
        e.valor = "60,00";
        e.cozinha = "5";
        e.nome = "PIZZA";
        e.complemento = "SEM CEBOLA";
        e.tamanho = "3 GRANDE";
        e.comTamanhos = true;
        e.mesa = "AV000016";
        const Balcao::ItemMontado m = Balcao::MontaItem(e);
        QVERIFY(m.Ok());
        // With sizes on, the size's name after its number leads the product name: "3 GRANDE" gives
        // "GRANDE-PIZZA"; the total is 2 × 60,00 = 120,00 and the queue row prefixes the quantity.
        QCOMPARE(m.item.NomeP, QString("GRANDE-PIZZA"));
        QCOMPARE(m.item.Tot(), V("120"));
        QCOMPARE(m.item.Mesa, QString("AV000016"));
        QVERIFY(m.fila);
        QCOMPARE(m.fila->Produto, QString("2 GRANDE-PIZZA"));
        QCOMPARE(m.fila->obs1, QString("SEM CEBOLA"));

        Balcao::TabMesa t;
        // Adding the same built item twice gives two item rows and two queue rows.
        t.Adiciona(m);
        t.Adiciona(m);
        // Printer "0" builds an item with no queue row, and without sizes the name stays "PIZZA".
        e.cozinha = "0";
        e.comTamanhos = false;
        e.quantidade = "0,5";
        const Balcao::ItemMontado semCozinha = Balcao::MontaItem(e);
        QVERIFY(!semCozinha.fila);
        QCOMPARE(semCozinha.item.NomeP, QString("PIZZA"));
        t.Adiciona(semCozinha);
        // 120 + 120 + 0,5 × 60 = 270, with only the two sized items queued.
        QCOMPARE(t.Total(), V("270"));
        QCOMPARE(t.fila.size(), 2);
        // Removing one of the equal items drops one queue row; the next Remove(1) removes the
        // unqueued item, leaving one queue row and a total of 120,00, right-aligned in twelve
        // characters.
        t.Remove(0);
        QCOMPARE(t.itens.size(), 2);
        QCOMPARE(t.fila.size(), 1);
        t.Remove(1);
        QCOMPARE(t.fila.size(), 1);
        QCOMPARE(Balcao::TextoTotal(t.Total()), QString("      120,00"));
    }

    void fractionCodeKeptShort()
    {
        // Leading zeros of each numeric flavour are dropped, a non-numeric flavour is kept as it
        // is, and a code without slashes is left alone.
        QCOMPARE(Balcao::FracaoCompacta("/000101/000102/"), QString("/101/102/"));
        QCOMPARE(Balcao::FracaoCompacta("/12/7/"), QString("/12/7/"));
        QCOMPARE(Balcao::FracaoCompacta("/ABC/000007/"), QString("/ABC/7/"));
        QCOMPARE(Balcao::FracaoCompacta("000012"), QString("000012"));
        // The same flavours by the six-digit rule.
        QCOMPARE(SeisDigitos(SaboresFracao("/101/102/").codigo[1]), QString("000102"));
    }

    void balance_data()
    {
        QTest::addColumn<QString>("desconto");
        QTest::addColumn<QString>("pago");
        QTest::addColumn<QString>("rotulo");
        QTest::addColumn<QString>("valor");
        // The total is 42 in every row. 50 paid with no discount leaves 8 change; paid exactly
        // after a discount of 2 shows "Falta" with 0; a discount of 5 with nothing paid leaves 37
        // missing.
        QTest::newRow("change") << "0" << "50" << "Troco" << "8";
        QTest::newRow("discount, paid exactly") << "2" << "40" << "Falta" << "0";
        QTest::newRow("discount after paying: more change") << "2" << "50" << "Troco" << "10";
        QTest::newRow("missing") << "0" << "30" << "Falta" << "12";
        QTest::newRow("nothing paid") << "5" << "0" << "Falta" << "37";
    }
    void balance()
    {
        QFETCH(QString, desconto);
        QFETCH(QString, pago);
        QFETCH(QString, rotulo);
        QFETCH(QString, valor);
        // The Fiado line has no amount, so what is received equals the cash alone.
        const QList<LinhaPagamento> p{{1, "Dinheiro", *Decimal::ParseAny(pago), "S"}, {3, "Fiado", {}, "N"}};
        const Balcao::Saldo s = Balcao::CalculaSaldo(V("42"), *Decimal::ParseAny(desconto), p);
        QCOMPARE(s.Rotulo(), rotulo);
        QCOMPARE(s.valor, *Decimal::ParseAny(valor));
        QCOMPARE(s.recebido, *Decimal::ParseAny(pago));
    }

    void discountFields()
    {
        // 10% of 33,33 is 3,333, kept as 3,33; a text that is no number gives no value.
        QCOMPARE(Balcao::DescontoPercentual(V("42"), "10"), std::optional<Decimal>(V("4.2")));
        QCOMPARE(Balcao::DescontoPercentual(V("33.33"), "10"), std::optional<Decimal>(V("3.33")));
        QVERIFY(!Balcao::DescontoPercentual(V("42"), "x"));
    }

    // The sale the recorder gets: its receivables add up to the sale less the discount.
    void saleForTheRecorder()
    {
        Balcao::DadosVenda d;
        Balcao::ItemBalcao a;
        a.Codigo = "000012";
        a.NomeP = "PICANHA";
        a.Quant = V("2");
        a.Valor = V("21");
        d.itens = {a};
        d.pagamentos = {{1, "Dinheiro", V("50"), "S"}, {3, "Fiado", {}, "N"}};
        d.desconto = V("2");
        // The spaces round the customer code are trimmed to "1".
        d.cliente = " 1 ";
        d.nomeCliente = "CONSUMIDOR";
        d.cupom = 123;
        // Only the cash line reaches the sale, the amountless Fiado line being left out; 2 × 21 =
        // 42 less 2 gives 40 to pay, and 50 received leaves a difference of 10 as change.
        const Venda v = Balcao::MontaVendaBalcao(d);
        QCOMPARE(v.origem, OrigemVenda::Balcao);
        QCOMPARE(v.numero, qint64(123));
        QCOMPARE(v.vendedor, 0);
        QCOMPARE(v.cliente, QString("1"));
        QCOMPARE(v.pagamentos.size(), 1);
        QCOMPARE(v.totais.somaItens, V("42"));
        QCOMPARE(v.totais.aPagar, V("40"));
        QVERIFY(v.totais.troco);
        QCOMPARE(v.totais.recebido - v.totais.diferenca, v.totais.aPagar);
        QCOMPARE(v.vencimento, v.data);
    }

    void creditRules()
    {
        const QList<LinhaPagamento> dinheiro{{1, "Dinheiro", V("10"), "S"}};
        const QList<LinhaPagamento> fiado{{1, "Dinheiro", V("10"), "S"}, {3, "Fiado", V("5"), "N"}};
        int pedidos = 0;
        // Both callbacks count their calls: the first three checks never ask, since the customer
        // is unknown, a consumer, or paying cash only, and each of the two Fiado checks for MARIA
        // asks once.
        const auto nega = [&] { ++pedidos; return false; };
        const auto libera = [&] { ++pedidos; return true; };
        QCOMPARE(Balcao::ConfereCredito(std::nullopt, dinheiro, nega),
                 QString("    Cliente Não Localizado..       |"));
        QCOMPARE(Balcao::ConfereCredito(ClienteFechamento{1, "CONSUMIDOR", false}, fiado, nega),
                 QString(" Forma de pagamento nao permitido para consumidor"));
        QCOMPARE(Balcao::ConfereCredito(ClienteFechamento{5, "MARIA", true}, dinheiro, nega), QString());
        QCOMPARE(pedidos, 0);
        QCOMPARE(Balcao::ConfereCredito(ClienteFechamento{5, "MARIA", true}, fiado, nega),
                 QString("  Cliente Bloqueado para Venda Fiado   "));
        QCOMPARE(Balcao::ConfereCredito(ClienteFechamento{5, "MARIA", true}, fiado, libera), QString());
        QCOMPARE(pedidos, 2);
    }

    // AVULSO.INI and Senha.INI belong to the terminal.
    void counterFiles()
    {
        // A fresh root has no AVULSO.INI, so the first number is AV000001; with 15 stored the next
        // is AV000016 and 16 is written back.
        RootFixture root;
        QCOMPARE(Balcao::SorteiaNumeroVenda(), QString("AV000001"));
        root.Write("bares/AVULSO.INI", {"15"});
        QCOMPARE(Balcao::SorteiaNumeroVenda(), QString("AV000016"));
        QCOMPARE(LeConfig(Balcao::kAvulsoIni, 0), QString("16"));
        // A password that is no number is stored as "0"; one with spaces is stored trimmed.
        Balcao::GravaSenha("quarenta");
        QCOMPARE(LeConfig(Balcao::kSenhaIni, 0), QString("0"));
        Balcao::GravaSenha(" 41 ");
        QCOMPARE(LeConfig(Balcao::kSenhaIni, 0), QString("41"));
    }

    void copiesOfPerItemTickets_data()
    {
        QTest::addColumn<QString>("quant");
        QTest::addColumn<int>("copias");
        // Copies follow the quantity rounded to the nearest whole, halves up, so 2,5 gives 3 and
        // 0,4 none; a negative quantity prints none.
        QTest::newRow("3") << "3" << 3;
        QTest::newRow("2,5 rounds up") << "2.5" << 3;
        QTest::newRow("0,4") << "0.4" << 0;
        QTest::newRow("negative") << "-2" << 0;
    }
    void copiesOfPerItemTickets()
    {
        QFETCH(QString, quant);
        QFETCH(int, copias);
        QCOMPARE(Balcao::CopiasTicket(*Decimal::ParseAny(quant)), copias);
    }

    void perItemTicketLines()
    {
        RootFixture root;
        // Only entry 9 of the 23 setup entries is set; the rest stay empty.
        QStringList setup(23);
        setup[9] = "2";
        root.Write("bares/setup.INI", setup);
        Balcao::TicketItem t;
        t.empresa = NomeEmpresa;
        t.agora = Momento();
        t.cliente = "joao";
        t.nome = "PIZZA";
        t.comTamanhos = true;
        t.tamanho = "3 GRANDE";
        // An 80-character complement wraps into lines of 35, 35 and 10; the customer is printed in
        // capitals and the sized name as "GRANDE PIZZA".
        t.complemento = QString(80, u'A');
        ImpTexto buf;
        Balcao::TicketItemVenda(buf, t);
        QCOMPARE(buf.Lines, (QStringList{"CONTROLE VENDA", "BAR DO ZE", "05/03/24  -  14:07:33", "JOAO",
                                         QString(36, u'='), "QUANT  DESCRICAO          ", QString(36, u'='),
                                         "1    GRANDE PIZZA", QString(35, u'A'), QString(35, u'A'),
                                         QString(10, u'A'), "", ""}));
        // Without sizes and customer: the name alone.
        t.comTamanhos = false;
        t.cliente = " ";
        t.complemento.clear();
        // The comparison from index 3 shows the buffer is refilled rather than appended to, and
        // that a blank customer prints no line.
        Balcao::TicketItemVenda(buf, t);
        QCOMPARE(buf.Lines.mid(3), (QStringList{QString(36, u'='), "QUANT  DESCRICAO          ", QString(36, u'='),
                                                "PIZZA", "", ""}));
    }

    void kitchenTicketLines()
    {
        RootFixture root;
        QStringList setup(23);
        setup[9] = "1";
        root.Write("bares/setup.INI", setup);
        // The customer "maria" prints as "MARIA"; the 42-character product line wraps after 37
        // characters, its note follows, and an empty line closes each item.
        Balcao::CabecalhoBalcao c{"BAR DO ZE", "maria", "41", "AV000016", Momento()};
        Balcao::ItemFilaCozinha longo{"1 " + QString(40, u'X'), "BEM PASSADA", "1", "000012", V("1")};
        Balcao::ItemFilaCozinha curto{"2 SUCO", "", "1", "000013", V("2")};
        ImpTexto t;
        Balcao::TicketCozinhaBalcao(t, c, {longo, curto});
        QCOMPARE(t.Lines, (QStringList{"*******  Controle Cozinha  ********", "             BAR DO ZE",
                                       QString(37, u'-'), "MARIA", "SENHA.:41", "COMANDA/MESA.:AV000016",
                                       "05/03/24  -  14:07:33", QString(36, u'='), "QTD   DESCRICAO   ",
                                       QString(36, u'='), "1 " + QString(35, u'X'), QString(5, u'X'),
                                       "BEM PASSADA", "", "2 SUCO", "", QString(36, u'-'), "."}));
    }

    void receiptLines()
    {
        RootFixture root;
        QStringList setup(23);
        setup[9] = "1";
        setup[10] = "VOLTE SEMPRE";
        root.Write("bares/setup.INI", setup);
        Balcao::ItemBalcao a;
        a.Codigo = "000012";
        a.NomeP = "PICANHA";
        a.Quant = V("2");
        a.Valor = V("20");
        Balcao::ItemBalcao f;
        f.Codigo = "/101/102/";
        f.NomeP = "1/2 CALABRESA 1/2 MUSSARELA";
        f.Quant = V("1");
        f.Valor = V("2");
        Balcao::CupomBalcao c;
        c.cupom = "000123";
        c.senha = "41";
        c.cliente = "maria";
        c.agora = Momento();
        c.itens = {a, f};
        c.desconto = V("2");
        // Fiado comes first with no amount and prints no line; the balance is worked out on 40 + 2
        // = 42 with the same discount.
        c.pagamentos = {{3, "Fiado", {}, "N"}, {1, "Dinheiro", V("50"), "S"}};
        c.saldo = Balcao::CalculaSaldo(V("42"), c.desconto, c.pagamentos);
        ImpTexto t;
        Balcao::MontaCupomBalcao(t, c);
        // Builds each expected item line with the receipt's own helpers, unit price in 8 columns
        // and total in 9; the fraction's long name takes its own line and its item line has no
        // name.
        const auto item = [](const QString& nome, const char* q, const char* u, const char* tot) {
            return LinhaItem(nome, q, AlinhaDireita("####0.00", 8, *Decimal::ParseAny(QString(u))),
                             AlinhaDireita("####0.00", 9, *Decimal::ParseAny(QString(tot))));
        };
        QCOMPARE(t.Lines, (QStringList{"        FECHAMENTO DA CONTA", "******* Documento nao fiscal ********",
                                       "           Seja Bem Vindo", "             BAR DO ZE", " MARIA",
                                       " Cupom:000123   Senha..:41", "05/03/24  -  14:07:33", QString(37, u'='),
                                       "DESCRICAO          QTD  VALOR  TOTAL", QString(37, u'='),
                                       item("PICANHA", "2", "20", "40"), "1/2 CALABRESA 1/2 MUSSARELA",
                                       item("", "1", "2", "2"), QString(36, u'='),
                                       "Total                          42,00",
                                       LinhaValor("Descontos", "        2,00"),
                                       "                        ------------",
                                       "Total                          40,00",
                                       "Dinheiro                       50,00",
                                       "Troco                          10,00", "", QString(36, u'-'),
                                       "VOLTE SEMPRE", QString(36, u'-'), "."}));
    }
};

KESTROM_TEST(TestVendaBalcao)
#include "TestVendaBalcao.moc"
