#include "service/Lancamento.h"

#include "foundation/BlocoSql.h"
#include "foundation/Config.h"
#include "foundation/Impressao.h"
#include "foundation/Logon.h"
#include "foundation/PtBr.h"
#include "foundation/Shared.h"
#include "foundation/SharedRoutines.h"
#include "foundation/ValoresDigitados.h"
#include "platform/Relogio.h"
#include "service/Cozinha.h"
#include "closing/Mesas.h"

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

// Edit6 as the item row stores it: a whole number of one digit, else "0".
QString CozinhaCampo(const QString& texto)
{
    const std::optional<int> n = Inteiro(texto);
    return n && *n >= 0 && *n <= 9 ? QString::number(*n) : QStringLiteral("0");
}

enum class Escrita { Gravado, CaixaFechado, SemMesa, SemGarcom };

struct LinhaLancada {
    Escrita escrita = Escrita::SemMesa;
    int caixa = 0;
    qint64 id = 0;
    QString mesa;     // the header's name as stored
    bool remoto = false;
    QString cliente;  // the customer's name, for a remote header's ticket
    int classe = 0;   // the product's group, for the monitor row
};

// The item's writes in one statement, inside the caller's transaction: over a
// network each statement costs round trips. The open period is read, the table's
// header is claimed (a table closed or pre-billed by another terminal meanwhile
// takes nothing), then the item row, with its own new ID, and its add-ons go in.
LinhaLancada GravaLinha(TLogon& logon, const ResultadoLancamento& r, const QTime& hora, const Decimal& quant,
                        const QString& chave,
                        const QString& codigo, const Decimal& valor, bool ticket, const QList<LinhaAcompanha>& linhas)
{
    BlocoSql::Bloco b(QStringLiteral("Lancamento"));
    const QString mesa = b.Parametro(r.mesa);
    const QString garcom = b.Parametro(r.garcom.toLongLong());
    b.Codigo(QStringLiteral("ESTADO = 2;\n"
                            "select first 1 coalesce(CAIXA, 0) from CONTCAIXA order by CAIXA desc into :CAIXA;\n"
                            "if (coalesce(CAIXA, 0) = 0) then begin ESTADO = 1; CAIXA = 0; suspend; exit; end\n"
                            "if (not exists(select 1 from VENDEDOR where CODIGO = %2)) then "
                            "begin ESTADO = 3; suspend; exit; end\n"
                            "select first 1 MESA, EDELY, CLIENTE from CABMESA where MESA = %1 "
                            "and (STATUS is null or STATUS <> 1) into :CMESA, :EDELY, :CLI;\n"
                            "if (CMESA is null) then begin suspend; exit; end\n")
                .arg(mesa, garcom));
    b.Codigo(QStringLiteral("update CABMESA set HORA2 = %1%2 where MESA = %3 and (STATUS is null or STATUS <> 1);\n"
                            "if (row_count <> 1) then begin suspend; exit; end\n")
                 .arg(b.Parametro(hora),
                      ticket ? QStringLiteral(", VENDEDOR = ") + garcom : QString(), mesa));
    const QString cod = b.Parametro(codigo);
    b.Codigo(QStringLiteral("select first 1 JUNTAR, CLASSE from PRODUTOS where CODIGO = %1 into :JUNTAR, :CLASSE;\n"
                            "ID = gen_id(MESA, 1);\n"
                            "insert into MESA (ID, IDMESA, MESA, QUANT, COMPLEMENTO, CODIGO, NOMEP, COZINHA, VALOR, "
                            "COMPL, VEND) values (:ID, %2, %3, %4, %5, %1, %6, %7, %8, "
                            "iif(trim(:JUNTAR) = 'S', cast(:ID as varchar(30)), null), %9);\n")
                 .arg(cod, ticket ? QStringLiteral(":ID") : QStringLiteral("0"), mesa,
                      b.Parametro(SqlDecimal(quant)), b.Parametro(chave), b.Parametro(r.nome.left(120)),
                      b.Parametro(ticket ? QStringLiteral("0") : r.cozinha), b.Parametro(SqlDecimal(valor)), garcom));
    for (const LinhaAcompanha& a : linhas)
        b.Codigo(QStringLiteral("insert into ACOMPMESA (ID, PRODUTO, CODIGO, IDMESA, QUANT, COD) "
                                "values (GEN_ID(ACOMPMESA, 1), %1, cast(:ID as varchar(14)), :ID, %2, %3);\n")
                     .arg(b.Parametro(a.Produto.left(38)), b.Parametro(SqlDecimal(a.Valor)),
                          b.Parametro(qint64(a.Cod.value_or(0)))));
    if (ticket)
        b.Codigo(QStringLiteral("if (trim(EDELY) = 'S') then "
                                "select first 1 NOME from CLIENTES where CODIGO = :CLI into :NOMECLI;\n"));
    b.Codigo(QStringLiteral("ESTADO = 0;\nsuspend;\n"));
    const QVariantList v = b.Executa(
        logon,
        QStringLiteral("ESTADO integer, CAIXA integer, ID integer, CMESA varchar(10), EDELY varchar(1), "
                       "NOMECLI varchar(40), CLASSE integer"),
        7, QStringLiteral("declare variable CLI integer;\ndeclare variable JUNTAR varchar(1);\n"));
    LinhaLancada l;
    l.caixa = v.value(1).toInt();
    const int estado = v.value(0).toInt();
    l.escrita = estado == 0   ? Escrita::Gravado
                : estado == 1 ? Escrita::CaixaFechado
                : estado == 3 ? Escrita::SemGarcom
                              : Escrita::SemMesa;
    l.id = v.value(2).toLongLong();
    l.mesa = v.value(3).toString();
    l.remoto = v.value(4).toString().trimmed() == QLatin1String("S");
    l.cliente = v.value(5).toString();
    l.classe = v.value(6).toInt();
    return l;
}

}  // namespace

std::optional<Decimal> QuantidadeDigitada(const QString& legenda, const QString& texto, QString* erro)
{
    if (!texto.trimmed().isEmpty()) {
        Decimal v;
        if (const QString r = ValoresDigitados::LeNumero(legenda, texto, &v, {true, std::nullopt, 3, false, true});
            !r.isEmpty()) {
            *erro = r;
            return std::nullopt;
        }
    }
    return QuantidadeCampo(texto, erro);
}

std::optional<Decimal> PrecoDigitado(const QString& legenda, const QString& texto, QString* erro)
{
    Decimal v;
    *erro = ValoresDigitados::LeNumero(legenda, texto, &v);
    return erro->isEmpty() ? std::optional<Decimal>(v) : std::nullopt;
}

QString MensagemCaixaFechadoLancamento() { return QStringLiteral(" Caixa Fechado   "); }
QString MensagemInformarAtendente() { return QStringLiteral(" Informar um Atendente   "); }
QString MensagemInformarProduto() { return QStringLiteral(" Informar um Produto   "); }
QString MensagemProdutoNaoLocalizado() { return QStringLiteral("  Produto não Localizado  "); }
QString MensagemAtendenteNaoLocalizado() { return QStringLiteral(" Atendente não localizado....   "); }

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
    const QDateTime agora = contexto.agora.isValid() ? contexto.agora : Relogio::Agora();

    // Checks of the fields, in the order the user meets them.
    if ((contexto.caixa < 0 ? CaixaAtual : contexto.caixa) == 0)
        return Para(r, Foco::Nenhum, MensagemCaixaFechadoLancamento());
    r.mesa = SeisDigitos(TiraAcento(item.mesa.toUpper()));
    if (r.mesa.isEmpty())
        return Para(r, Foco::Edit1);
    if (item.garcom.trimmed().isEmpty())
        return Para(r, Foco::Edit2, MensagemInformarAtendente());
    // Departure: a code that names no waiter is refused, not stored as waiter 1 (nor
    // as itself, past the waiter field's refusal): the launch waits for a known one.
    qint64 codigoGarcom = 0;
    if (!EhInteiro(item.garcom.trimmed(), &codigoGarcom))
        return Para(r, Foco::Edit2, MensagemAtendenteNaoLocalizado());
    // A leading "*" is no code: typed alone, a product is still to be given.
    QString digitado = item.codigo.trimmed();
    if (digitado.startsWith(u'*'))
        digitado = digitado.mid(1).trimmed();
    if (digitado.isEmpty()) {
        r.codigo.clear();
        return Para(r, Foco::Edit3, MensagemInformarProduto());
    }

    std::optional<Produto> produto = item.produto;
    QString cozinha = item.cozinha;
    try {
        if (NomePendente(item.nome)) {
            const QString chave = SeisDigitos(digitado);
            produto = chave.size() <= kTamanhoCodigoProduto ? LeProduto(chave) : std::nullopt;
            if (!produto)
                return Para(r, Foco::Edit3, MensagemProdutoNaoLocalizado());
            r.codigo = (produto->Composto() ? QStringLiteral("*") : QString()) + produto->codigo.trimmed();
            r.nome = produto->nome;
            r.valor = PrecoComTamanho(*produto, item.tamanho, item.promocao, produto->TemTamanhos()).Format(2);
            // Read here as leaving the code field reads it: its kitchen too, or an
            // item launched by F2 straight from the code field never reached one.
            cozinha = produto->clas.trimmed();
        }
        // A half-and-half says its size too: the kitchen bakes by it.
        if (VendidoPorTamanho(r.codigo, produto ? &*produto : nullptr))
            r.nome = NomeComTamanho(item.tamanho, r.nome);
    } catch (const SqlError& e) {
        return Para(r, Foco::Edit3, e.Text());
    }

    Acompanha acompanha;
    acompanha.linhas = item.acompanha;
    acompanha.RetiraNaoEscolhidos();
    // Stored and printed texts carry no control codes: an ESC @ pasted into an
    // add-on reset the kitchen's printer in the middle of its ticket.
    for (LinhaAcompanha& a : acompanha.linhas)
        a.Produto = ValoresDigitados::SemControles(a.Produto);
    QString erro;
    // A negative price lowered the bill without the item deletion's supervisor.
    const std::optional<Decimal> preco = PrecoDigitado(QStringLiteral("Valor"), r.valor, &erro);
    if (!preco)
        return Para(r, Foco::Edit5, erro);
    const Decimal valor = *preco + acompanha.Total();
    r.valor = valor.FormatTrim();
    r.cozinha = CozinhaCampo(cozinha);
    const std::optional<Decimal> quantCampo = QuantidadeDigitada(QStringLiteral("Quant."), item.quantidade, &erro);
    if (!quantCampo)
        return Para(r, Foco::Edit4, erro);
    const Decimal quant = *quantCampo;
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
        if (ticket)
            GarcomCozinha(logon, r.garcom, cab);
        for (int tentativa = 1;; ++tentativa) {
            try {
                Transacao tr(logon);
                const QTime horaLanc(agora.time().hour(), agora.time().minute(), agora.time().second());
                const LinhaLancada l =
                    GravaLinha(logon, r, horaLanc, quant, chave, codigo, valor, ticket, acompanha.linhas);
                r.caixa = l.caixa;
                escrita = l.escrita;
                if (escrita != Escrita::Gravado)
                    break;
                r.id = l.id;
                cab.mesa = l.mesa;
                cab.remoto = l.remoto;
                if (ticket && cab.remoto)
                    cab.cliente = l.cliente;
                // One monitor row per kitchen printer that reads the monitor.
                if (ticket)
                    for ([[maybe_unused]] int k : monitor)
                        GravaMonitor(logon, {hora, cab.mesa, cab.garcomCodigo, r.nome,
                                             TextoAcompanhamentosItem(acompanha.linhas).left(28), r.caixa, quant, r.id,
                                             l.classe});
                tr.Commit();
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
    if (escrita == Escrita::SemGarcom) {
        r.fimComum = false;
        r.id = 0;
        return Para(r, Foco::Edit2, MensagemAtendenteNaoLocalizado());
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
