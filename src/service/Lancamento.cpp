#include "service/Lancamento.h"

#include "foundation/CashPeriod.h"
#include "foundation/Config.h"
#include "foundation/Impressao.h"
#include "foundation/Logon.h"
#include "foundation/PtBr.h"
#include "foundation/Shared.h"
#include "foundation/SharedRoutines.h"
#include "service/Cozinha.h"
#include "service/Mesas.h"

#include <QSqlQuery>
#include <QTime>

namespace {

using Foco = FocoLancamento;

constexpr int kTentativas = 5;
constexpr int kTamanhoCodigo = 30;  // MESA.CODIGO
constexpr int kTamanhoCodigoProduto = 14;  // PRODUTOS.CODIGO: a longer code names no product

ResultadoLancamento& Para(ResultadoLancamento& r, Foco foco, const QString& mensagem = {})
{
    r.foco = foco;
    if (!mensagem.isEmpty())
        r.mensagens << mensagem;
    return r;
}

// The label still shows a prompt: the code was typed but never resolved.
bool NomePendente(const QString& nome)
{
    return nome.startsWith(QLatin1String("Digite 0")) || nome == QLatin1String("Nome do Produto");
}

// The price field as a number; the conversion error's text when it is none.
std::optional<Decimal> PrecoCampo(const QString& texto, QString* erro)
{
    if (const std::optional<Decimal> d = Decimal::Parse(texto))
        return d;
    try {
        return Decimal::FromDouble(PtBr::ToNumber(texto));
    } catch (const PtBr::ConversionError& e) {
        *erro = e.Message();
        return std::nullopt;
    }
}

// Edit6 as the item row stores it: a whole number of one digit, else "0".
QString CozinhaCampo(const QString& texto)
{
    const std::optional<int> n = Inteiro(texto);
    return n && *n >= 0 && *n <= 9 ? QString::number(*n) : QStringLiteral("0");
}

struct ProdutoGravado {
    bool juntar = false;  // JUNTAR "S": each launch stays a line of its own
    int classe = 0;       // the group, for the monitor row
};

ProdutoGravado LeJuntar(TLogon& logon, const QString& codigo)
{
    QSqlQuery& q = logon.ExecutaSql(QStringLiteral("Produtos"),
                                    QStringLiteral("select first 1 JUNTAR, CLASSE from PRODUTOS where CODIGO = ?"),
                                    {codigo}, QStringLiteral("OPEN"));
    ProdutoGravado p;
    if (q.next()) {
        p.juntar = q.value(0).toString().trimmed() == QLatin1String("S");
        p.classe = q.value(1).toInt();
    }
    q.finish();
    return p;
}

enum class Escrita { Gravado, CaixaFechado, SemMesa };

}  // namespace

QString MensagemCaixaFechadoLancamento() { return QStringLiteral(" Caixa Fechado   "); }
QString MensagemInformarAtendente() { return QStringLiteral(" Informar um Atendente   "); }
QString MensagemInformarProduto() { return QStringLiteral(" Informar um Produto   "); }
QString MensagemProdutoNaoLocalizado() { return QStringLiteral("  Produto não Localizado  "); }

QString GarcomNormalizado(const QString& garcom)
{
    qint64 v = 0;
    return EhInteiro(garcom.trimmed(), &v) ? QString::number(v) : QStringLiteral("1");
}

ResultadoLancamento ConfirmaItem(const ItemComanda& item, const ContextoLancamento& contexto)
{
    return ConfirmaItem(item, contexto, *Logon);
}

ResultadoLancamento ConfirmaItem(const ItemComanda& item, const ContextoLancamento& contexto, TLogon& logon)
{
    ResultadoLancamento r;
    r.mesa = item.mesa;
    r.garcom = item.garcom;
    r.codigo = item.codigo;
    r.nome = item.nome;
    r.valor = item.valor;
    r.cozinha = item.cozinha;
    const QDateTime agora = contexto.agora.isValid() ? contexto.agora : QDateTime::currentDateTime();

    // Checks of the fields, in the order the user meets them.
    if ((contexto.caixa < 0 ? CaixaAtual : contexto.caixa) == 0)
        return Para(r, Foco::Nenhum, MensagemCaixaFechadoLancamento());
    r.mesa = SeisDigitos(TiraAcento(item.mesa.toUpper()));
    if (r.mesa.isEmpty())
        return Para(r, Foco::Edit1);
    if (item.garcom.trimmed().isEmpty())
        return Para(r, Foco::Edit2, MensagemInformarAtendente());
    // A leading "*" is no code: typed alone, a product is still to be given.
    QString digitado = item.codigo.trimmed();
    if (digitado.startsWith(u'*'))
        digitado = digitado.mid(1).trimmed();
    if (digitado.isEmpty()) {
        r.codigo.clear();
        return Para(r, Foco::Edit3, MensagemInformarProduto());
    }

    std::optional<Produto> produto = item.produto;
    try {
        if (NomePendente(item.nome)) {
            const QString chave = SeisDigitos(digitado);
            produto = chave.size() <= kTamanhoCodigoProduto ? LeProduto(chave) : std::nullopt;
            if (!produto)
                return Para(r, Foco::Edit3, MensagemProdutoNaoLocalizado());
            r.codigo = (produto->Composto() ? QStringLiteral("*") : QString()) + produto->codigo.trimmed();
            r.nome = produto->nome;
            r.valor = PrecoProduto(*produto, item.promocao).Format(2);
        }
    } catch (const SqlError& e) {
        return Para(r, Foco::Edit3, e.Text());
    }
    if (produto && produto->TemTamanhos())
        r.nome = NomeTamanho(item.tamanho) + QStringLiteral("  ") + r.nome;

    Acompanha acompanha;
    acompanha.linhas = item.acompanha;
    acompanha.RetiraNaoEscolhidos();
    QString erro;
    const std::optional<Decimal> preco = PrecoCampo(r.valor, &erro);
    if (!preco)
        return Para(r, Foco::Edit5, erro);
    const Decimal valor = *preco + acompanha.Total();
    r.valor = valor.FormatTrim();
    r.cozinha = CozinhaCampo(item.cozinha);
    const Decimal quant = QuantidadeDigitada(item.quantidade);
    const QString codigo = r.codigo.trimmed();
    if (codigo.size() > kTamanhoCodigo)
        return Para(r, Foco::Edit3,
                    QStringLiteral("O campo \"Codigo\" aceita no máximo %1 caracteres.").arg(kTamanhoCodigo));

    const QStringList setup = LeConfigLinhas(Config::Setup);
    const QList<int> impressoras = ImpressorasDoEstado(r.cozinha);
    const bool ticket = !impressoras.isEmpty() &&
                        setup.value(SetupIni::ImprimePedidoCozinha).trimmed() != QLatin1String("N") &&
                        setup.value(SetupIni::EnviaCozinhaAutomatico).trimmed() == QLatin1String("S");
    r.garcom = GarcomNormalizado(item.garcom);
    r.fimComum = true;
    // A name longer than CABMESA.MESA is no open table (and would not bind).
    if (r.mesa == QLatin1String("0") || r.mesa.size() > kTamanhoNomeMesa)
        return r;

    QList<int> monitor, papel;
    for (int k : impressoras)
        (EhMonitorCozinha(k) ? monitor : papel) << k;
    CabecalhoCozinha cab;
    cab.nomeMesa = r.mesa;
    cab.empresa = NomeEmpresa;
    cab.agora = agora;
    const QString hora = HoraCozinha(agora);
    const QString chave = (r.mesa + codigo + agora.time().toString(QStringLiteral("mmss"))).left(30);

    Escrita escrita = Escrita::SemMesa;
    try {
        // The row's own ID, drawn first: the add-ons and the monitor rows name it.
        r.id = logon.GeraId(QStringLiteral("MESA"));
        const ProdutoGravado pg = LeJuntar(logon, codigo);
        if (ticket)
            GarcomCozinha(logon, r.garcom, cab);
        for (int tentativa = 1;; ++tentativa) {
            try {
                Transacao tr(logon);
                r.caixa = CashPeriod::Aberto(logon);
                if (r.caixa == 0) {
                    escrita = Escrita::CaixaFechado;
                    break;
                }
                QSqlQuery& c = logon.ExecutaSql(
                    QStringLiteral("CabMesa"),
                    QStringLiteral("select first 1 MESA, EDELY, CLIENTE from CABMESA where MESA = ? "
                                   "and (STATUS is null or STATUS <> 1)"),
                    {r.mesa}, QStringLiteral("OPEN"));
                if (!c.next()) {
                    escrita = Escrita::SemMesa;
                    break;
                }
                cab.mesa = c.value(0).toString();
                cab.remoto = c.value(1).toString().trimmed() == QLatin1String("S");
                const QVariant cliente = c.value(2);
                c.finish();
                // The header is claimed before the item goes in: a table closed or
                // pre-billed by another terminal meanwhile takes nothing.
                const QTime horaLanc(agora.time().hour(), agora.time().minute(), agora.time().second());
                const int cabecalhos =
                    ticket ? logon.Executa(QStringLiteral("update CABMESA set HORA2 = ?, VENDEDOR = ? where MESA = ? "
                                                          "and (STATUS is null or STATUS <> 1)"),
                                           {horaLanc, r.garcom, r.mesa})
                           : logon.Executa(QStringLiteral("update CABMESA set HORA2 = ? where MESA = ? "
                                                          "and (STATUS is null or STATUS <> 1)"),
                                           {horaLanc, r.mesa});
                if (cabecalhos != 1) {
                    escrita = Escrita::SemMesa;
                    break;
                }
                if (ticket && cab.remoto)
                    cab.cliente =
                        logon.Valor(QStringLiteral("select first 1 NOME from CLIENTES where CODIGO = ?"), {cliente})
                            .toString();

                // A per-item ticket is stored as sent; a printer that fails puts it back.
                QVariantList v{r.id, ticket ? r.id : 0, r.mesa, QVariant::fromValue(quant), chave, codigo,
                               r.nome.left(120), ticket ? QStringLiteral("0") : r.cozinha, QVariant::fromValue(valor)};
                QString colunas = QStringLiteral("ID, IDMESA, MESA, QUANT, COMPLEMENTO, CODIGO, NOMEP, COZINHA, VALOR");
                if (pg.juntar) {
                    colunas += QStringLiteral(", COMPL");
                    v << QString::number(r.id);
                }
                colunas += QStringLiteral(", VEND");
                v << r.garcom;
                logon.Executa(QStringLiteral("insert into MESA (%1) values (%2)")
                                  .arg(colunas, QStringLiteral("?, ").repeated(int(v.size()) - 1) + u'?'),
                              v);
                for (const LinhaAcompanha& a : acompanha.linhas)
                    logon.Executa(QStringLiteral("insert into ACOMPMESA (ID, PRODUTO, CODIGO, IDMESA, QUANT, COD) "
                                                 "values (GEN_ID(ACOMPMESA, 1), ?, ?, ?, ?, ?)"),
                                  {a.Produto.left(38), QString::number(r.id), r.id, QVariant::fromValue(a.Valor),
                                   a.Cod.value_or(0)});
                // One monitor row per kitchen printer that reads the monitor.
                if (ticket)
                    for ([[maybe_unused]] int k : monitor)
                        GravaMonitor(logon, {hora, cab.mesa, cab.garcomCodigo, r.nome,
                                             TextoAcompanhamentosItem(acompanha.linhas).left(28), r.caixa, quant, r.id,
                                             pg.classe});
                tr.Commit();
                escrita = Escrita::Gravado;
                break;
            } catch (const SqlError& e) {
                // Another terminal wrote the same header first: try again on what it left.
                if (!e.IsConflict() || tentativa >= kTentativas)
                    throw;
            }
        }
    } catch (const SqlError& e) {
        r.fimComum = false;
        r.id = 0;
        return Para(r, Foco::Nenhum, e.Text());
    }
    if (escrita == Escrita::CaixaFechado) {
        r.fimComum = false;
        r.id = 0;
        return Para(r, Foco::Nenhum, MensagemCaixaFechadoLancamento());
    }
    if (escrita == Escrita::SemMesa) {
        r.id = 0;
        return r;
    }
    r.lancado = true;
    if (!ticket)
        return r;

    r.ticket = true;
    cab.pedido = r.pedido = ProximoPedidoCozinha();
    ImpTexto t;
    IniciaTexto(t, true);
    TicketCozinhaItem(t, cab, quant, r.nome, acompanha.linhas);
    for (int k : papel)
        if (DirecionaImpressao(t, ImpressoraCozinha(k), OpcoesImpressao{true, {}, true}) == ResultadoImpressao::Falhou)
            r.falharam << k;
    if (!r.falharam.isEmpty()) {
        try {
            MarcaCozinha(logon, {r.id}, QStringLiteral("0"), EstadoDasImpressoras(r.falharam));
        } catch (const SqlError& e) {
            r.mensagens << e.Text();
        }
    }
    return r;
}
