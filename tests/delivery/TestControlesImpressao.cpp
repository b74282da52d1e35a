#include "DeliveryTeste.h"
#include "closing/Cupom.h"
#include "closing/PreConta.h"
#include "closing/RegistroVenda.h"
#include "closing/Totais.h"
#include "delivery/FinalizaDelivery.h"
#include "delivery/FormTaxaEnt.h"
#include "delivery/FormVenDiaQuiDely.h"
#include "delivery/ImpressaoDelivery.h"
#include "delivery/RelatoriosDelivery.h"
#include "finance/Comissao.h"
#include "finance/Fechamento.h"
#include "finance/FormReCupom.h"
#include "foundation/Config.h"
#include "foundation/FormVisao.h"
#include "foundation/Impressao.h"
#include "platform/PageReport.h"
#include "service/Cozinha.h"
#include "support/DbFixture.h"
#include "support/PrintCapture.h"
#include "support/TestRegistry.h"

#include <QTest>

// Names stored before control codes were dropped on the way in, or by another
// program, reach every printout: only the program's own printer commands may
// reach a printer as commands.
namespace {

// ESC @ resets an ESC/POS printer; BEL rings it; U+009B is the one-character CSI.
const QString kAntes = QString(QChar(27)) + QStringLiteral("@");
const QString kDepois = QString(QChar(7)) + QChar(0x9b);

// Every free-text column the printouts read, rewritten through SQL around what it holds.
const QList<std::pair<const char*, const char*>> kColunas = {
    {"EMPRESA", "EMPRESA"},  {"EMPRESA", "FAX"},        {"EMPRESA", "CNPJ"},     {"CLIENTES", "NOME"},
    {"CLIENTES", "ENDERECO"}, {"CLIENTES", "CENDERECO"}, {"CLIENTES", "CIDADE"},  {"CLIENTES", "REF"},
    {"DELIPED", "NOME"},     {"DELIPED", "OBS"},        {"MESA", "NOMEP"},       {"ACOMPMESA", "PRODUTO"},
    {"DELICAD", "NOME"},     {"ENTREGA", "BAIRRO"},     {"FORMAPAGA", "NOME"},   {"VENDEDOR", "NOME"},
    {"PRODUTOS", "NOME"},    {"FATURA", "CLIENTE"},     {"RECARQ", "NOME"},      {"ESTFIC", "HISTORICO"}};

void Contamina()
{
    for (const auto& [tabela, coluna] : kColunas) {
        const QVariant tamanho = Le("select f.RDB$CHARACTER_LENGTH from RDB$RELATION_FIELDS r join RDB$FIELDS f "
                                    "on f.RDB$FIELD_NAME = r.RDB$FIELD_SOURCE "
                                    "where r.RDB$RELATION_NAME = ? and r.RDB$FIELD_NAME = ?",
                                    {tabela, coluna});
        QVERIFY2(tamanho.toInt() > 4, tabela);
        Logon->Executa(QString("update %1 set %2 = ? || substring(%2 from 1 for %3) || ? where %2 is not null")
                           .arg(tabela, coluna)
                           .arg(tamanho.toInt() - 4),
                       {kAntes, kDepois});
    }
}

// The program's own commands of this setup: the pitch (setup.INI line 8 "1"), the
// normal pitch before the cash report and the drawer kicks.
const QList<QByteArray> kComandos = {QByteArray("\x0f"), QByteArray("\x12"), QByteArray("\x1bvd"),
                                     QByteArray("\x1d\xf9\x20\x00\x1b\x74\x08\x1b\x76\x8c", 10)};

bool Controle(char16_t c) { return c < 0x20 || (c >= 0x7f && c <= 0x9f); }

// A printed byte that is no text: C0 and DEL; of 0x80-0x9F (Windows-1252 text such
// as the dash 0x96) the bytes without a character there, and 0x9B, which these
// printouts only hold when the seeded CSI passed as its byte.
bool ByteControle(uchar b)
{
    return b < 0x20 || b == 0x7f || b == 0x81 || b == 0x8d || b == 0x8f || b == 0x90 || b == 0x9b || b == 0x9d;
}

// Where a captured job holds a control code other than the program's commands; empty when none.
QString Falha(const PrintDevices::PrintJob& job)
{
    if (job.kind == PrintDevices::PrintJob::Port || job.kind == PrintDevices::PrintJob::Printer) {
        for (QByteArray linha : job.bytes.split('\n')) {
            if (linha.endsWith('\r'))
                linha.chop(1);
            for (const QByteArray& c : kComandos)
                if (linha.startsWith(c))
                    linha = linha.mid(c.size());
            if (std::any_of(linha.begin(), linha.end(), [](char b) { return ByteControle(uchar(b)); }))
                return job.title + ": " + QString::fromLatin1(linha.toPercentEncoding(" @:.,-/"));
        }
        return {};
    }
    for (const QString& l : job.text)
        if (std::any_of(l.begin(), l.end(), [](QChar c) { return Controle(c.unicode()); }))
            return job.title + ": " + l;
    return {};
}

QString Texto(const PrintCapture& cap)
{
    QString t;
    for (const PrintDevices::PrintJob& j : cap.jobs)
        t += j.kind == PrintDevices::PrintJob::Port || j.kind == PrintDevices::PrintJob::Printer
                 ? QString::fromLatin1(j.bytes)
                 : j.text.join('\n');
    return t;
}

// The comanda's sale as the closing dialog confirms it, paid in cash.
Venda VendaComanda(const QString& mesa)
{
    Venda v;
    v.mesa = mesa;
    v.idCabMesa = Le("select id from cabmesa where mesa = ?", {mesa}).toLongLong();
    v.legenda = mesa + " - " + Le("select nome from clientes where codigo = 9876").toString();
    v.nomeCliente = Le("select nome from clientes where codigo = 9876").toString();
    v.vendedor = 7;
    v.terminal = "1";
    EntradaTotais e;
    for (const QString& l : Linhas("select id, codigo, nomep, quant, valor from mesa where mesa = ? order by id", {mesa})) {
        const QStringList c = l.split('|');
        v.itens << ItemVenda{c[0].toLongLong(), c[1], c[2], *Decimal::Parse(c[3]), *Decimal::Parse(c[4]), 7};
        e.itens << ItemTotal{v.itens.last().quant, v.itens.last().valor};
    }
    e.couver = false;
    const Decimal total = CalculaTotais(e).aPagar;
    e.pagamentos = {{1, Le("select nome from formapaga where cd = 1").toString().left(19), total, "S"}};
    v.pagamentos = e.pagamentos;
    v.totais = CalculaTotais(e);
    return v;
}

}  // namespace

class TestControlesImpressao : public QObject {
    Q_OBJECT
private slots:
    void nenhumControleChegaAImpressora()
    {
        DB_FIXTURE(fx);
        QStringList setup(23);
        for (int l : {3, 4, 6, 16})
            setup[l] = "S";
        setup[SetupIni::ComandoMatricial] = "1";
        setup[SetupIni::LinhasAvanco] = "1";
        // A settings file is in the ANSI code page, where U+009B has no place.
        setup[SetupIni::MensagemCupom1] = kAntes + "VOLTE SEMPRE" + QChar(7);
        for (int l : {12, 13, 14, 15, 18, 19})
            setup[l] = "Caixa";
        fx.Write("bares/setup.INI", setup);
        fx.Write("bares/pedido.INI", {"100"});
        PrintCapture cap;
        cap.printers = {"Caixa"};
        cap.defaultPrinter = "Caixa";

        // A delivery order, a comanda with an add-on for the kitchen, a waiter and the company.
        SemeiaDelivery();
        EmpresaDeTeste();
        OpcoesSCC5 = 512 | 128;
        NumTerminal = "1";
        CodImpNormal = QString(QChar(18));
        if (Logon->Executa("update EMPRESA set EMPRESA = 'BAR DO ZE', FAX = '3333-4444', CNPJ = '123'") == 0)
            Logon->Executa("insert into EMPRESA (EMPRESA, FAX, CNPJ) values ('BAR DO ZE', '3333-4444', '123')");
        Logon->Executa("insert into CLIENTES (ID, CODIGO, NOME, ENDERECO, CENDERECO, CIDADE, ESTADO, REF) values "
                       "(GEN_ID(CLIENTE,1), 9876, 'ANA', 'RUA B, 2', 'CENTRO', 'SALVADOR', 'BA', 'PERTO DA PRACA')");
        Garcom(7, "JOAO");
        const qint64 p = CriaPedido(*Logon, QTime(20, 15, 0));
        ItemDelivery x = ItemDe(p, "000012", "X-BURGUER", "2", "20");
        x.pedido.taxa = 5;
        x.pedido.vendedor = 3;
        x.pedido.obs = "TOCAR INTERFONE";
        x.adicionais = {Adicional("CATUPIRY", "3")};
        LancaItemDelivery(x, *Logon);
        Logon->Executa("update deliped set recebido = 100, fp1 = 1 where id = ?", {p});
        AbreComanda("000012", 7, 2, 0, 9876);
        Adicional(Lanca("000012", "000012", "X-BURGUER", "1", "20", "1"), "SEM CEBOLA", "0");

        Contamina();
        if (QTest::currentTestFailed())
            return;
        // The company values as the login reads them.
        NomeEmpresa = Le("select empresa from empresa").toString();
        EnderecoEmpresa = kAntes + "RUA A, 1" + kDepois;
        const QString garcom = Le("select nome from vendedor where codigo = 7").toString();
        const QString entregador = Le("select nome from delicad where codigo = 3").toString();

        // Kitchen ticket and pre-bill of the comanda, dispatched by the deliverer.
        QVERIFY(ImprimeCozinha("000012", {7, {}, QDateTime::currentDateTime()}, *Logon).mensagens.isEmpty());
        PedidoPreConta pc;
        pc.mesa = "000012";
        pc.delivery = true;
        pc.entregador = "00003 - " + entregador;
        pc.agora = QDateTime::currentDateTime();
        ImpTexto t;
        IniciaTexto(t);
        t.Lines = TextoPreConta(pc, *Logon);
        DirecionaImpressao(t, Impressora::Conferencia);

        // The comanda's sale: its copies of the names are clean; then its receipt.
        const Venda v = VendaComanda("000012");
        const ResultadoVenda rv = RegistraVenda(v, *Logon);
        QVERIFY2(rv.estado == ResultadoVenda::Estado::Gravada, qPrintable(rv.mensagem));
        ExtrasCupom extras;
        extras.garcom = garcom;
        MontaCupom(t, v, rv, extras);
        QCOMPARE(ImprimeCupom(t, true).estado, EstadoCupom::Impresso);

        // The delivery order: kitchen ticket, note, finalization and receipt.
        EntregadorEscolhido = "00003 - " + entregador;
        QVERIFY(ImprimeCozinhaDelivery(p, false, *Logon));
        QCOMPARE(ImprimeNotaEntrega(p, *Logon), QString());
        const ResultadoFinalizacao rf = FinalizaPedido(p, *Logon, QDate::currentDate());
        QVERIFY2(rf.ok, qPrintable(rf.mensagem));
        ImprimeCupomDelivery(rf);

        // What the sales copied holds no control code.
        for (const QString& copia : Linhas("select cliente from fatura union all select nome from recarq "
                                           "union all select historico from estfic"))
            QVERIFY2(std::none_of(copia.begin(), copia.end(), [](QChar c) { return Controle(c.unicode()); }),
                     qPrintable(copia));
        QVERIFY(Linhas("select cliente from fatura").join(' ').contains("@ANA"));

        // Rows written by another program, then the reports that read them.
        Contamina();
        IniciaTexto(t);
        TextoVendasDelivery(t, VendasDelivery(*Logon, 7), 7, QDate::currentDate());
        EnviaRelatorioDelivery(t, true);
        EnviaRelatorioDelivery(t, false);
        IniciaTexto(t);
        TextoComissaoEntrega(t, ComissaoEntrega(*Logon, 3, 7, 7), "00003 - " + entregador);
        EnviaRelatorioDelivery(t, true);
        QVERIFY(ImprimeReciboComissao(TextoServico({}, garcom)) == ResultadoImpressao::Impresso);
        QVERIFY(TFormVenDiaQuiDely(VendasDelivery(*Logon, 7)).Relatorio()->ImprimeNaImpressora());
        IniciaTexto(t);
        t.Lines = Fechamento::Monta(Fechamento::Le(*Logon, 7, 1), {},
                                    {NomeEmpresa, EnderecoEmpresa, CidadeEmpresa, EstadoEmpresa, "7", "1"});
        OpcoesImpressao o;
        o.comando = true;
        o.abertura = CodImpNormal;
        DirecionaImpressao(t, Impressora::Pagamento, o);
        QVERIFY(MontaReCupom(t, *Logon, Le("select max(id) from fatura").toLongLong()));
        Visualiza(t.Lines);
        QVERIFY(ImprimeTextoPaginas(t));

        QVERIFY2(cap.jobs.size() >= 14, qPrintable(QString::number(cap.jobs.size())));
        for (const PrintDevices::PrintJob& j : cap.jobs)
            QVERIFY2(Falha(j).isEmpty(), qPrintable(Falha(j)));
        // The seeded texts did reach the printouts, without their codes.
        const QString impresso = Texto(cap);
        for (const QString& nome : {"@ANA", "@JOAO", "@MOTOBOY", "@X-BURGUER", "@SEM CEBOLA", "@BAR DO ZE",
                                    "@TOCAR INTERFONE", "@CENTRO", "@DINHEIRO", "@VOLTE SEMPRE"})
            QVERIFY2(impresso.contains(nome), qPrintable(nome));
    }

    // Copies of names that other printouts and screens read are stored clean: the fee
    // register's district and the kitchen monitor's rows.
    void copiasGravadasLimpas()
    {
        DB_FIXTURE(fx);
        QCOMPARE(SalvaTaxa(kAntes + "CENTRO" + kDepois, "5"), QString());
        QCOMPARE(Linhas("select bairro from entrega"), QStringList{"@CENTRO"});
        GravaMonitor(*Logon, {"20:00", kAntes + "D5" + kDepois, "7", kAntes + "X-BURGUER" + kDepois,
                              "(" + kAntes + "SEM CEBOLA" + kDepois + "/)", 7, Decimal::FromInt(1)});
        GravaLogCozinha(*Logon, "20:00", kAntes + "D5", "7", 7, kAntes + "1 X-BURGUER" + kDepois);
        QCOMPARE(Linhas("select mesa, produto, compl from cozinha2 union all select mesa, pedido, '' from cozinha"),
                 (QStringList{"@D5|@X-BURGUER|(@SEM CEBOLA/)", "@D5|@1 X-BURGUER|"}));
    }
};

KESTROM_DB_TEST(TestControlesImpressao)
#include "TestControlesImpressao.moc"
