/*
 * Builds the closing receipt of a recorded sale into an ImpTexto buffer and sends that buffer to
 * the payment printer. MontaCupom writes the header, then the items merged by their GrupoCupom
 * key, then the totals: item sum, minimum consumption, delivery fee, service, couvert, discount,
 * advance, payments and the difference. Product names come from the global Logon, with one query
 * per plain-product group. ImprimeCupom is a separate call on an already built buffer: it reads
 * the payment-receipt line of setup.INI and maps the print outcome to an EstadoCupom.
 */
#include "closing/Cupom.h"

#include "foundation/Config.h"
#include "foundation/Logon.h"
#include "foundation/Shared.h"
#include "foundation/SharedRoutines.h"

#include <QMap>

namespace {

const QString kFalhaImpressao =
    QStringLiteral("  Venda gravada, mas o cupom nao foi impresso... Deseja reimprimir ?  ");

struct Grupo {
    QString codigo, nomep;
    Decimal quant, valor;
};

QString Valor12(const Decimal& d) { return AlinhaDireita(QStringLiteral("######0.00"), 12, d); }

QString NomeProduto(const QString& codigo)
{
    // With no connection every name is empty, and NomeDoItem then falls back to that empty name.
    if (!Logon)
        return {};
    return Logon->Valor(QStringLiteral("select NOME from PRODUTOS where CODIGO = ?"), {codigo}).toString();
}

// An item launched with a size carries the size name before the product's name
// ("BROTO  PIZZA CALABRESA"); the product's name alone tells no size from another.
QString NomeDoItem(const QString& nomeProduto, const QString& nomep)
{
    const QString nome = nomeProduto.trimmed();
    if (nome.isEmpty())
        return nomeProduto;
    // Tries the name cut to 30 characters, then the whole name. nomep must end with two spaces
    // plus that name and have at least one character before them, e.g. "BROTO  PIZZA CALABRESA"
    // for "PIZZA CALABRESA".
    for (const QString& lancado : {nome.left(30), nome})
        if (nomep.size() > lancado.size() + 2 && nomep.endsWith(QStringLiteral("  ") + lancado))
            return nomep;
    return nomeProduto;
}

}  // namespace

void MontaCupom(ImpTexto& imptexto, const Venda& venda, const ResultadoVenda& registro, const ExtrasCupom& x)
{
    IniciaTexto(imptexto);
    const Totais& t = venda.totais;
    const bool semUnitario = (OpcoesSCC4 & 512) != 0;
    const bool comCodigo = (OpcoesSCC5 & 256) != 0;

    imptexto.Add(QStringLiteral("        FECHAMENTO DA CONTA"));
    imptexto.Add(QStringLiteral("******* Documento nao fiscal ********"));
    imptexto.Add(QStringLiteral("           Seja Bem Vindo"));
    CabecalhoEmpresa(imptexto);
    imptexto.Add(QStringLiteral("Com/Mesa..:") + venda.mesa + QStringLiteral(" Cupom:") + registro.cupom);
    for (const QString& m : x.juntaMesa)
        imptexto.Add(QStringLiteral("Com/Mesa..:") + m);
    if (!x.balcao)
        imptexto.Add(QStringLiteral("Garcon....:") + x.garcom);
    if (!x.senha.isEmpty())
        imptexto.Add(QStringLiteral("Senha.....:") + x.senha);
    imptexto.Add(QStringLiteral("Cliente...:") + venda.nomeCliente);
    if (x.delivery.IsZero())
        imptexto.Add(QStringLiteral("Abertura..:") + x.abertura);
    // An invalid momento prints the current date and time.
    const QDateTime agora = x.momento.isValid() ? x.momento : QDateTime::currentDateTime();
    imptexto.Add(agora.toString(QStringLiteral("dd/MM/yy")) + QStringLiteral("  -  ") +
                 agora.toString(QStringLiteral("hh:mm:ss")));
    bool numero = false;
    // The delivery banner needs a fully numeric table above 1000000; a non-numeric table leaves
    // `numero` false, so no banner.
    if (venda.mesa.trimmed().toLongLong(&numero) > 1000000 && numero)
        imptexto.Add(QStringLiteral("                       D E L I V E R Y"));
    if (!x.cpf.trimmed().isEmpty())
        imptexto.Add(QStringLiteral("CPF.:") + x.cpf);

    imptexto.Add(Iguais());
    if (!semUnitario)
        imptexto.Add(comCodigo ? QStringLiteral("COD   DESCRICAO    QTD  VALOR  TOTAL")
                               : QStringLiteral("DESCRICAO          QTD  VALOR  TOTAL"));
    else
        imptexto.Add(comCodigo ? QStringLiteral("COD   DESCRICAO          QTD   TOTAL")
                               : QStringLiteral("DESCRICAO                QTD   TOTAL"));
    imptexto.Add(Iguais());

    // Equal rows print once with their quantities added; whole quantities first.
    QMap<QString, Grupo> grupos;
    for (const ItemVenda& i : venda.itens) {
        const QString chave = GrupoCupom(i.codigo, i.nomep, i.quant, i.valor);
        auto it = grupos.find(chave);
        // A repeated key only adds quantity; the first row's price and name stay for the group.
        if (it != grupos.end())
            it->quant += i.quant;
        else
            grupos.insert(chave, Grupo{i.codigo.trimmed(), i.nomep, i.quant, i.valor});
    }
    Decimal soma;
    for (const Grupo& g : grupos) {
        QString nome;
        // A kit prints its own code (with the "*") before the launched name.
        if (g.codigo.startsWith(u'*')) {
            nome = g.codigo + ' ' + g.nomep;
        } else if (g.codigo.startsWith(u'/')) {
            // A fraction prints its name as up to three 37-character lines and leaves `nome`
            // empty, so its item line has no description. For an 80-character name: 0–36, 37–73,
            // then 74–79.
            for (int p = 0; p < 3 && (p == 0 || g.nomep.size() > 37 * p); ++p)
                imptexto.Add(g.nomep.mid(37 * p, 37));
        } else {
            // A sized item is named with its size, as the pre-bill names it.
            nome = NomeDoItem(NomeProduto(g.codigo), g.nomep);
            if (comCodigo)
                nome = g.codigo + ' ' + nome;
        }
        // The running `soma` adds these line totals, not any stored total, so Total matches the
        // printed rows.
        const Decimal total = Decimal::LineValue(g.quant, g.valor);
        const QString unit = AlinhaDireita(QStringLiteral("####0.00"), 8, g.valor);
        const QString tot = AlinhaDireita(QStringLiteral("####0.00"), 9, total);
        imptexto.Add(semUnitario ? LinhaItemTotal(nome, g.quant.FormatTrim(), unit, tot)
                                 : LinhaItem(nome, g.quant.FormatTrim(), unit, tot));
        soma += total;
    }
    imptexto.Add(Iguais());
    imptexto.Add(LinhaValor(QStringLiteral("Total"), AlinhaDireita(QStringLiteral("####0.00"), 9, soma)));

    Decimal corrente = soma;
    // The minimum applies only when positive and above the item sum. With soma 30 and minimum 50:
    // Consumacao 20, Total 50, and fees are added from 50.
    if (venda.consumacaoMinima > Decimal() && venda.consumacaoMinima > soma) {
        imptexto.Add(LinhaValor(QStringLiteral("Consumacao"),
                                AlinhaDireita(QStringLiteral("#0.00"), 12, venda.consumacaoMinima - soma)));
        imptexto.Add(LinhaValor(QStringLiteral("Total"), AlinhaDireita(QStringLiteral("#0.00"), 12, venda.consumacaoMinima)));
        corrente = venda.consumacaoMinima;
    }
    bool extras = false;
    // Zero amounts print nothing. The discount is subtracted. A second Total appears only after at
    // least one printed extra.
    auto linha = [&](const QString& nome, const Decimal& valor, bool subtrai = false) {
        if (valor.IsZero())
            return;
        imptexto.Add(LinhaValor(nome, Valor12(valor)));
        corrente += subtrai ? -valor : valor;
        extras = true;
    };
    linha(QStringLiteral("Tx de Entrega"), t.taxaEntrega);
    linha(LeConfig(Config::Setup, SetupIni::TextoTaxaServico), t.servico);
    linha(LeConfig(Config::Setup, SetupIni::TextoCouvert), t.couvert);
    linha(QStringLiteral("Descontos"), t.desconto, true);
    if (extras) {
        imptexto.Add(LinhaValor(QStringLiteral(" "), QStringLiteral("------------")));
        imptexto.Add(LinhaValor(QStringLiteral("Total"), Valor12(corrente)));
    }
    // The advance is labelled with its payment form's name.
    if (t.adiantamento > Decimal())
        imptexto.Add(LinhaValor(venda.pagamentoAnti, Valor12(t.adiantamento)));
    imptexto.Add(LinhaValor(QStringLiteral("Valor Pago"), Valor12(t.recebido)));
    QList<LinhaPagamento> pagamentos = venda.pagamentos;
    // Payments print ordered by code; stable_sort keeps equal codes in their entry order, and zero
    // or negative payments are skipped.
    std::stable_sort(pagamentos.begin(), pagamentos.end(),
                     [](const LinhaPagamento& a, const LinhaPagamento& b) { return a.cod < b.cod; });
    for (const LinhaPagamento& p : pagamentos)
        if (p.valor > Decimal())
            imptexto.Add(LinhaValor(p.tipo, Valor12(p.valor)));
    imptexto.Add(LinhaValor(t.RotuloDiferenca(), Valor12(t.diferenca)));
    imptexto.Add(QString());
    if (t.mostraPorPessoa)
        imptexto.Add(LinhaValor(QStringLiteral("Desp p/Pessoas [") + QString::number(t.pessoas) + ']',
                                Valor12(t.porPessoa)));
    imptexto.Add(QString());
    MensagemCupom(imptexto);
    AvancoPapel(imptexto);
}

QString ComandoGavetaCupom() { return QStringLiteral("\x1bvd"); }

ResultadoCupom ImprimeCupom(const ImpTexto& imptexto, bool comando)
{
    ResultadoCupom r;
    // Any answer but "S" prints nothing; only an unanswered setting also reports SemConfiguracao.
    if (LeConfig(Config::Setup, SetupIni::ImprimeCupomPagamento) != QLatin1String("S")) {
        if (ImpressaoNaoConfigurada(SetupIni::ImprimeCupomPagamento)) {
            r.estado = EstadoCupom::SemConfiguracao;
            r.mensagem = kCupomSemConfiguracao;
        }
        return r;
    }
    OpcoesImpressao o;
    o.comando = comando;
    o.fechamento << ComandoGavetaCupom();
    // A preview counts as printed; results other than the three named ones keep the default
    // NaoImpresso with no message.
    switch (DirecionaImpressao(imptexto, Impressora::Pagamento, o)) {
    case ResultadoImpressao::Impresso:
    case ResultadoImpressao::Visualizado:
        r.estado = EstadoCupom::Impresso;
        break;
    case ResultadoImpressao::Falhou:
        r.estado = EstadoCupom::Falhou;
        r.mensagem = kFalhaImpressao;
        break;
    default:
        break;
    }
    return r;
}
