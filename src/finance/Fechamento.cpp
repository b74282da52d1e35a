#include "finance/Fechamento.h"

#include "foundation/Config.h"
#include "foundation/Logon.h"
#include "foundation/PacotesEstoque.h"
#include "foundation/Pricing.h"
#include "foundation/ProdutosPorCodigo.h"
#include "foundation/ProductCode.h"
#include "foundation/PtBr.h"
#include "foundation/SharedRoutines.h"
#include "foundation/SomasCaixa.h"
#include "platform/EmOrdem.h"
#include "platform/LeituraEmBloco.h"
#include "platform/Relogio.h"
#include "platform/TextosRepetidos.h"

#include <algorithm>
#include <cstring>
#include <vector>
#include <functional>
#include <future>

namespace Fechamento {

namespace {

using LeituraEmBloco::Linha;

// Every section is read past the driver in one snapshot, so that they agree.
struct Leitura {
    TLogon& l;
    std::unique_ptr<LeituraEmBloco::Foto> foto = l.FotoEmBloco();
    void operator()(const QString& sql, const QVariantList& valores, const std::function<void(const Linha&)>& linha)
    {
        l.LeEmBloco(*foto, sql, valores, linha);
    }
};

// A column as the driver would hand it to the report: a FLOAT as its value, a
// scaled number in thousandths; null is zero or empty.
Decimal Dec(const Linha& q, int i)
{
    if (q.Nulo(i))
        return {};
    return q.Flutuante(i) ? Decimal::FromDouble(q.Real(i)) : Decimal::FromMilli(q.Milesimos(i));
}
QString Txt(const Linha& q, int i) { return q.Nulo(i) ? QString() : q.Texto(i); }
int Int(const Linha& q, int i) { return q.Nulo(i) ? 0 : int(q.Inteiro(i)); }
QDate Data(const Linha& q, int i) { return q.Nulo(i) ? QDate() : QDate::fromJulianDay(q.DiaJuliano(i)); }

QString Pad(const QString& s, int n) { return CompletaEspacos(s, n); }
// The pictures are literals: no text is made for them on every line.
QString Num(const QString& picture, int n, const Decimal& v) { return AlinhaDireita(picture, n, v); }
QString Risco(QChar c) { return Replica(QString(c), 36); }
QString LinhaValor(const QString& rotulo, const Decimal& v) { return Pad(rotulo, 25) + Num(QStringLiteral("#,##0.00"), 9, v); }
QString Totalizador() { return QString(24, u' ') + QStringLiteral("------------"); }

}  // namespace

namespace {
QByteArrayView Utf16(QStringView s)
{
    return QByteArrayView(reinterpret_cast<const char*>(s.data()), s.size() * qsizetype(sizeof(QChar)));
}
}  // namespace

void Produtos::reserve(qsizetype n)
{
    codigos_.Reserva(n);
    produtos_.reserve(size_t(n));
}

void Produtos::insert(const QString& codigo, const Produto& p)
{
    const quint32 n = codigos_.Numero(Utf16(codigo));
    if (n == produtos_.size())
        produtos_.push_back(p);
    else
        produtos_[n] = p;
}

const Produto* Produtos::find(const QString& codigo) const
{
    const quint32 n = codigos_.Procura(Utf16(codigo));
    return n == TextosRepetidos::kNenhum ? nullptr : &produtos_[n];
}

Produto Produtos::value(const QString& codigo) const
{
    const Produto* p = find(codigo);
    return p ? *p : Produto{};
}

void ChaveProduto(QString& chave, const QString& codigo, const QString& historico, const Decimal& valor,
                  QStringView tamanho)
{
    const QString& base = QStringView(codigo).trimmed().isEmpty() ? historico : codigo;
    chave.truncate(0);
    chave.append(QStringView(base).left(14));
    // The cents' digits written in place: the key is made for every row.
    char16_t digitos[24];
    qint64 centavos = (valor * Decimal::FromInt(100)).Rounded(0).Whole();
    const bool negativo = centavos < 0;
    quint64 resto = negativo ? 0 - quint64(centavos) : quint64(centavos);
    int i = 24;
    do {
        digitos[--i] = char16_t(u'0' + resto % 10);
        resto /= 10;
    } while (resto > 0);
    if (negativo)
        digitos[--i] = u'-';
    chave.append(QStringView(digitos + i, 24 - i));
    if (!tamanho.isEmpty())
        chave.append(u' ').append(tamanho);
}

QString CodigoGrupo(const QString& codigo)
{
    if (!codigo.startsWith(u'/'))
        return codigo;
    QString sabor = codigo.mid(1, 14);
    const qsizetype barra = sabor.indexOf(u'/');
    if (barra >= 0)
        sabor.truncate(barra);
    bool ok = false;
    const qint64 n = sabor.trimmed().toLongLong(&ok);
    return ok ? QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0')) : sabor.trimmed();
}

namespace {

// The sale rows of P and T, one per code, history and price with its quantities
// summed, in the order first sold. Read past the driver (a year of rows as
// QVariants cost more than the engine's read) and unsorted (sorting a period left
// open all year, history texts and all, took the engine seconds): each row's code
// and history are numbered by their bytes (blanks at the end tell texts apart, as
// in the database) and its kind is found by those numbers and its price.
class Tipos {
public:
    // Codes and histories are numbered by their bytes, once each: a pack's row
    // names them by its own lists, whose numbers a pack maps once per text.
    quint32 Codigo(QByteArrayView bytes) { return codigos_.Numero(bytes); }
    quint32 Historico(QByteArrayView bytes) { return historicos_.Numero(bytes); }
    // A kind is numbered by one short key: the price, the code's number and the
    // history's; a row is then one lookup of two words.
    void Soma(qint64 valor, quint32 codigo, quint32 historico, qint64 saida, qint64 id)
    {
        const quint64 chave[2] = {quint64(valor), quint64(codigo) << 32 | historico};
        const quint32 n = chaves_.Numero(chave, sizeof chave);
        if (n == tipos_.size())
            tipos_.push_back({0, id});
        else if (id < tipos_[n].primeiroId)
            tipos_[n].primeiroId = id;
        tipos_[n].saida += saida;
    }
    void Soma(qint64 valor, QByteArrayView codigo, QByteArrayView historico, qint64 saida, qint64 id)
    {
        Soma(valor, Codigo(codigo), Historico(historico), saida, id);
    }
    // Codigo and Historico of a run of texts, as TextosRepetidos::NumeraEmSequencia.
    template <class Texto, class Faz>
    void Codigos(size_t n, const Texto& texto, const Faz& faz) { codigos_.NumeraEmSequencia(n, texto, faz); }
    template <class Texto, class Faz>
    void Historicos(size_t n, const Texto& texto, const Faz& faz) { historicos_.NumeraEmSequencia(n, texto, faz); }
    // Brings a kind's slot into the cache ahead of its Soma.
    void Antecipa(qint64 valor, quint32 codigo, quint32 historico) const
    {
        const quint64 chave[2] = {quint64(valor), quint64(codigo) << 32 | historico};
        chaves_.Antecipa(chave, sizeof chave);
    }
    void Reserva(qsizetype tipos) { chaves_.Reserva(tipos); }
    qsizetype size() const { return qsizetype(tipos_.size()); }
    // `distintos`: each code once, as the kinds name them.
    QList<LinhaEstoque> Linhas(QStringList* distintos) const
    {
        std::vector<quint32> ordem(tipos_.size());
        for (quint32 i = 0; i < ordem.size(); ++i)
            ordem[i] = i;
        std::sort(ordem.begin(), ordem.end(),
                  [&](quint32 a, quint32 b) { return tipos_[a].primeiroId < tipos_[b].primeiroId; });
        // Each code and history becomes a QString once, shared by the kinds that carry it.
        std::vector<QString> codigos(size_t(codigos_.size())), historicos(size_t(historicos_.size()));
        const auto qtexto = [](const TextosRepetidos& textos, std::vector<QString>& feitos, quint32 n) {
            if (feitos[n].isNull()) {
                const std::string_view b = textos.Bytes(n);
                feitos[n] = b.empty() ? QString(u""_qs) : QString::fromUtf8(b.data(), qsizetype(b.size()));
            }
            return feitos[n];
        };
        QList<LinhaEstoque> r;
        r.reserve(qsizetype(tipos_.size()));
        for (const quint32 i : ordem) {
            quint64 chave[2];
            std::memcpy(chave, chaves_.Bytes(i).data(), sizeof chave);
            r << LinhaEstoque{qtexto(codigos_, codigos, quint32(chave[1] >> 32)),
                              qtexto(historicos_, historicos, quint32(chave[1])), Decimal::FromMilli(tipos_[i].saida),
                              Decimal::FromMilli(qint64(chave[0]))};
        }
        for (QString& c : codigos)
            if (!c.isNull())
                distintos->push_back(std::move(c));
        return r;
    }

private:
    struct Tipo {
        qint64 saida, primeiroId;
    };
    TextosRepetidos codigos_, historicos_, chaves_;
    std::vector<Tipo> tipos_;
};

const char* const kVendasDoCaixa = "select e.CODIGO, e.HISTORICO, e.SAIDA, e.VALOR, e.ID from ESTFIC e "
                                   "where e.CAIXA = ? and e.TERMINAL = ? and e.NFISCAL > 0 and e.VEND is null";

void SomaLinha(Tipos& tipos, const LeituraEmBloco::Linha& q)
{
    const auto bytes = [&](int c) { return q.Nulo(c) ? QByteArrayView() : q.Bytes(c); };
    tipos.Soma(q.Nulo(3) ? 0 : q.Milesimos(3), bytes(0), bytes(1), q.Nulo(2) ? 0 : q.Milesimos(2), q.Inteiro(4));
}

// A period opened before the first day of last month and left open four weeks
// or more holds most of a finished month: its sale rows are read from the month
// packs (plus the card's days they do not cover). An everyday period (an old one
// printed again too: the next period opened within four weeks of it), or one
// without an opening date, reads the card through its period index.
bool PeriodoLongo(TLogon& l, int caixa, QDate* abertura)
{
    const QVariant v = l.Valor(QStringLiteral("select first 1 DATA from CONTDATA where CAIXA = ? order by ID"), {caixa});
    *abertura = v.isNull() ? QDate() : v.toDate();
    const QDate hoje = Relogio::Hoje();
    if (!abertura->isValid() || *abertura >= QDate(hoje.year(), hoje.month(), 1).addMonths(-1))
        return false;
    return l.Valor(QStringLiteral("select first 1 1 from CONTDATA where CAIXA > ? and DATA < ?"),
                   {caixa, abertura->addDays(28)})
        .isNull();
}

// The period's sale rows from the packs that hold any of them and the card's rows
// of the days no valid pack covers, in the snapshot of the rest. False, with
// nothing read, when no pack is valid.
bool DosPacotes(Leitura& le, Tipos& tipos, int caixa, int terminal)
{
    // Each pack's rows summed into its own kinds (by its own numbers for codes and
    // histories) on the thread that decoded it; then, pack after pack, those kinds
    // joined into the period's. A kind's quantity is a sum and its first row the
    // least id, so the joined kinds are those of summing row by row.
    struct DoPacote {
        TextosRepetidos chaves;  // price, code and history, as the pack numbers them
        std::vector<qint64> saida, primeiro;
    };
    const auto cobertos = PacotesEstoque::LeCaixasNosFios(le.l, *le.foto, caixa, caixa, [&](const PacotesEstoque::Pacote& p) {
        auto d = std::make_shared<DoPacote>();
        for (const PacotesEstoque::Movimento& m : p.linhas) {
            if (!PacotesEstoque::VendaDoTerminal(m, caixa, terminal) || m.nfiscal <= 0)
                continue;
            const quint64 chave[2] = {quint64((m.nulos & PacotesEstoque::kSemValor) ? 0 : m.valor),
                                      quint64(m.codigo) << 32 | m.historico};
            const quint32 n = d->chaves.Numero(chave, sizeof chave);
            const qint64 saida = (m.nulos & PacotesEstoque::kSemSaida) ? 0 : m.saida;
            if (n == d->saida.size()) {
                d->saida.push_back(saida);
                d->primeiro.push_back(m.id);
            } else {
                d->saida[n] += saida;
                d->primeiro[n] = std::min<qint64>(d->primeiro[n], m.id);
            }
        }
        return std::function<void()>([&tipos, &p, d] {
            const size_t quantos = d->saida.size();
            if (tipos.size() == 0)
                tipos.Reserva(qsizetype(quantos) * 2);
            const auto parte = [&](size_t n, int i) {
                quint64 chave[2];
                std::memcpy(chave, d->chaves.Bytes(quint32(n)).data(), sizeof chave);
                return i == 0 ? chave[0] : i == 1 ? chave[1] >> 32 : chave[1] & 0xFFFFFFFFu;
            };
            // The pack's texts its kinds name, each numbered once (a text without
            // bytes stands for none), a few texts ahead of their slots.
            const auto numera = [&](const std::vector<QByteArray>& textos, int i, const auto& numeraTodos) {
                std::vector<quint32> feitos(textos.size() + 1, PacotesEstoque::kNenhum), pedidos;
                for (size_t n = 0; n < quantos; ++n) {
                    const quint32 t = quint32(parte(n, i));
                    const size_t lugar = t == PacotesEstoque::kNenhum ? textos.size() : t;
                    if (feitos[lugar] == PacotesEstoque::kNenhum) {
                        feitos[lugar] = 0;
                        pedidos.push_back(quint32(lugar));
                    }
                }
                numeraTodos(
                    pedidos.size(),
                    [&](size_t k) {
                        return pedidos[k] == textos.size() ? QByteArrayView() : QByteArrayView(textos[pedidos[k]]);
                    },
                    [&](size_t k, quint32 numero) { feitos[pedidos[k]] = numero; });
                return feitos;
            };
            const std::vector<quint32> codigo = numera(p.codigos, 1, [&](size_t n, const auto& texto, const auto& faz) {
                tipos.Codigos(n, texto, faz);
            });
            const std::vector<quint32> historico = numera(p.historicos, 2, [&](size_t n, const auto& texto, const auto& faz) {
                tipos.Historicos(n, texto, faz);
            });
            const auto de = [](const std::vector<quint32>& feitos, quint64 t) {
                return feitos[t == PacotesEstoque::kNenhum ? feitos.size() - 1 : size_t(t)];
            };
            constexpr size_t kAdiante = 8;
            for (size_t n = 0; n < quantos; ++n) {
                if (n + kAdiante < quantos)
                    tipos.Antecipa(qint64(parte(n + kAdiante, 0)), de(codigo, parte(n + kAdiante, 1)),
                                   de(historico, parte(n + kAdiante, 2)));
                tipos.Soma(qint64(parte(n, 0)), de(codigo, parte(n, 1)), de(historico, parte(n, 2)), d->saida[n],
                           d->primeiro[n]);
            }
        });
    });
    if (cobertos.isEmpty())
        return false;
    // The period's index beside the date's: of the days before the packs and of
    // this month only the period's rows are fetched, not every terminal's.
    PacotesEstoque::LeForaDosPacotes(
        le.l, *le.foto, QLatin1String(kVendasDoCaixa), {caixa, terminal}, cobertos,
        [&](const LeituraEmBloco::Linha& q) { SomaLinha(tipos, q); }, "IX_ESTFIC_CAIXA");
    return true;
}

QList<LinhaEstoque> LinhasEstoque(Leitura& le, int caixa, int terminal, bool longo, QStringList* codigos)
{
    Tipos tipos;
    if (!longo || !DosPacotes(le, tipos, caixa, terminal))
        le(QLatin1String(kVendasDoCaixa), {caixa, terminal}, [&](const LeituraEmBloco::Linha& q) { SomaLinha(tipos, q); });
    return tipos.Linhas(codigos);
}

}  // namespace

Dados Le(TLogon& l, int caixa, int terminal)
{
    Dados d;
    const QVariantList pt{caixa, terminal};
    const QVariantList p{caixa};
    QDate abertura;
    const bool longo = PeriodoLongo(l, caixa, &abertura);
    // Packed before the snapshot, whose reads then see the packs.
    if (longo)
        PacotesEstoque::Prepara(l, abertura, Relogio::Hoje());
    // A long period names most of the register: it is read whole (in a snapshot
    // of its own, as the register always was read) while the sale rows are summed.
    // Declared after `d`, which it fills: leaving early waits for it first.
    std::future<ProdutosPorCodigo::Registro> registro;
    if (longo)
        registro = ProdutosPorCodigo::RegistroAoLado(l, [&d](const ProdutosPorCodigo::Produto& p) {
            if (!p.codigo.isEmpty())
                d.produtos.insert(p.codigo, Produto{p.nome, p.classe});
        });
    // One snapshot: the figures of every section agree with each other.
    Leitura le{l};
    QStringList codigos;
    d.estoque = LinhasEstoque(le, caixa, terminal, longo, &codigos);
    le(QStringLiteral("select HISTORICO, VALOR from DESPLOJA where CAIXA = ? and TERMINAL = ? order by ID"), pt,
       [&](const Linha& q) { d.despesas << Lancamento{Txt(q, 0), Dec(q, 1)}; });
    le(QStringLiteral("select DC, VALOR from SANGRIA where CAIXA = ? and TERMINAL = ?"), pt,
       [&](const Linha& q) { (Txt(q, 0) == QLatin1String("1") ? d.sangrias : d.reforcos) += Dec(q, 1); });
    le(QStringLiteral("select CD, NOME from FORMAPAGA order by ID"), {},
       [&](const Linha& q) { d.formas << Forma{Int(q, 0), Txt(q, 1)}; });
    le(QStringLiteral("select MOEDA, LOCAL from MOEDA order by MOEDA"), {},
       [&](const Linha& q) { d.tamanhos << Txt(q, 0) + u' ' + Txt(q, 1); });
    // The products of the period's codes and of the first flavours of its
    // fractions, from one read matched by the codes' bytes (in a snapshot of its
    // own, as the register always was read).
    if (registro.valid()) {
        ProdutosPorCodigo::Espera(l, registro);
    } else {
        TextosRepetidos chaves;
        const auto pede = [&](const QString& codigo) {
            if (!QStringView(codigo).trimmed().isEmpty())
                chaves.Numero(ProdutosPorCodigo::Chave(codigo).toUtf8());
        };
        for (const QString& c : codigos) {
            pede(c);
            if (c.startsWith(u'/'))
                pede(CodigoGrupo(c));
        }
        const QList<ProdutosPorCodigo::Produto> produtos = ProdutosPorCodigo::PorNumero(l, chaves);
        d.produtos.reserve(produtos.size());
        for (const ProdutosPorCodigo::Produto& p : produtos)
            if (!p.codigo.isEmpty())
                d.produtos.insert(p.codigo, Produto{p.nome, p.classe});
    }
    le(QStringLiteral("select CODIGO, NOME from TIPOS order by ID"), {}, [&](const Linha& q) {
        if (!q.Nulo(0) && !d.grupos.contains(Int(q, 0)))
            d.grupos.insert(Int(q, 0), Txt(q, 1));
    });
    // The takings per payment code and the fees (summed kinds, each discount a
    // line), from the periods' maintained sums when they are ready.
    const SomasCaixa::Lida somas = SomasCaixa::Le(l, *le.foto, caixa, terminal, [&](const SomasCaixa::Linha& s) {
        if (s.taxa)
            d.servicos << Servico{s.tipo, Decimal::FromMilli(s.milesimos), s.controle};
        else
            d.recebimentos << Lancamento{s.chave, Decimal::FromMilli(s.milesimos)};
    });
    le(QStringLiteral("select (select first 1 c.NOME from CLIENTES c where c.CODIGO = r.CODIGO order by c.ID), "
                      "r.EMISSAO, r.VALOR, r.VALOR3, r.JUROS from RECARQ r where r.CAIXABAIXA = ? order by r.ID"),
       p, [&](const Linha& q) {
           const Decimal v3 = Dec(q, 3);
           d.titulos << Titulo{Txt(q, 0), Data(q, 1), (v3.IsZero() ? Dec(q, 2) : v3) + Dec(q, 4)};
       });
    bool temPeriodo = false;
    le(QStringLiteral("select first 1 DATA, ABERTURA, OPERADOR from CONTDATA where CAIXA = ? order by ID"), p,
       [&](const Linha& q) {
           temPeriodo = true;
           d.data = q.Nulo(0) ? QString() : PtBr::FormatDate(Data(q, 0));
           d.fundo = Dec(q, 1);
           d.operador = Txt(q, 2);
       });
    if (!temPeriodo)
        le(QStringLiteral("select first 1 DATA from ESTFIC where CAIXA = ? and TERMINAL = ? order by ID"), pt,
           [&](const Linha& q) { d.data = q.Nulo(0) ? QString() : PtBr::FormatDate(Data(q, 0)); });
    le(QStringLiteral("select OPERADOR, ACAO from LOG where CAIXA = ?"), p,
       [&](const Linha& q) { d.log << std::pair{Txt(q, 0), Txt(q, 1)}; });
    // Seeding or collapsing the sums happens outside the report's snapshot.
    le.foto.reset();
    SomasCaixa::Mantem(l, caixa, terminal, somas);
    return d;
}

namespace {

// A run of kinds, each as a line of its own, their keys one after another.
struct Lote {
    QString chaves;
    std::vector<qsizetype> fins;  // where each key ends
    std::vector<LinhaProduto> linhas;
};
// Kinds or lines made on one thread at a time.
constexpr qsizetype kPorLote = 8192;

}  // namespace

QList<LinhaProduto> LinhasProduto(const Dados& d) {
    QList<LinhaProduto> linhas;
    // Each key numbered by its characters in a flat table: a line is the key's
    // number, and no key is kept as a text of its own.
    TextosRepetidos chaves;
    chaves.Reserva(d.estoque.size());
    const Produto nenhum;
    const auto acha = [&](const QString& codigo) -> const Produto& {
        const Produto* p = d.produtos.find(codigo);
        return p ? *p : nenhum;
    };
    // Sized once: most rows of a long period are lines of their own, and growing
    // the list row by row moved them again and again.
    linhas.reserve(std::min<qsizetype>(d.estoque.size(), 1 << 18));
    // A kind's key and line depend on it alone: a year's are made on threads a
    // run at a time, and merged here in order.
    const qsizetype total = d.estoque.size();
    EmOrdem::Percorre<Lote>(
        int((total + kPorLote - 1) / kPorLote),
        [&](int k) {
            Lote l;
            const qsizetype de = k * kPorLote, ate = std::min(total, de + kPorLote);
            l.fins.reserve(size_t(ate - de));
            l.linhas.reserve(size_t(ate - de));
            l.chaves.reserve((ate - de) * 24);
            QString chave;
            chave.reserve(64);
            for (qsizetype i = de; i < ate; ++i) {
                const LinhaEstoque& e = d.estoque[i];
                const QString tamanho = TamanhoDoNome(e.historico, d.tamanhos);
                ChaveProduto(chave, e.codigo, e.historico, e.valor, NomeTamanho(QStringView(tamanho)));
                l.chaves += chave;
                l.fins.push_back(l.chaves.size());
                const bool semCodigo = QStringView(e.codigo).trimmed().isEmpty();
                QString nome;
                const Produto* p = &nenhum;
                if (!semCodigo) {
                    p = &acha(e.codigo);
                    nome = p->nome;
                    if (!tamanho.isEmpty() && !QStringView(nome).trimmed().isEmpty())
                        nome = NomeComTamanho(tamanho, nome);
                }
                if (QStringView(nome).trimmed().isEmpty())
                    nome = e.historico;
                const QString codigoGrupo = CodigoGrupo(e.codigo);
                // A code that is its own group code was looked up just above.
                const int grupo = QStringView(codigoGrupo).trimmed().isEmpty() ? 0
                                  : codigoGrupo == e.codigo                      ? p->classe
                                                                                 : acha(codigoGrupo).classe;
                l.linhas.push_back(
                    LinhaProduto{semCodigo ? e.historico : e.codigo, nome.left(120), e.saida, e.valor, grupo});
            }
            return l;
        },
        [&](int, Lote& l) {
            qsizetype inicio = 0;
            for (size_t j = 0; j < l.linhas.size(); ++j) {
                const quint32 lugar = chaves.Numero(Utf16(QStringView(l.chaves).sliced(inicio, l.fins[j] - inicio)));
                inicio = l.fins[j];
                if (lugar < linhas.size())
                    linhas[lugar].quant += l.linhas[j].quant;
                else
                    linhas.push_back(std::move(l.linhas[j]));
            }
        });
    return linhas;
}

QStringList Monta(const Dados& d, const Opcoes& o, const Cabecalho& c)
{
    QStringList r;
    const auto caixa = Inteiro(c.caixa);
    r << QStringLiteral("MOVIMENTO DO CAIXA") << QString(32, u'=') << c.empresa << c.endereco
      << c.cidade + QStringLiteral(" Estado.:") + c.estado + QStringLiteral("  term:") + c.terminal
      << QStringLiteral("Cx.:") + Num(QStringLiteral("0000000"), 7, Decimal::FromInt(caixa.value_or(0))) + QStringLiteral(" Data..:") +
             d.data
      << QStringLiteral("Operador:") + d.operador << Risco(u'-');
    if (o.duasLinhas)
        r << QStringLiteral("Codigo/Produtos                   ") << QStringLiteral("        Qtd      Valor       Total");
    else
        r << QStringLiteral("Produtos               Qtd   Total");
    r << Risco(u'-');

    // Products, by group; the order within a group is the order first sold. The
    // lines stay where they are and their places are sorted.
    const QList<LinhaProduto> linhas = LinhasProduto(d);
    r.reserve(linhas.size() + 200);
    std::vector<const LinhaProduto*> ordem;
    ordem.reserve(linhas.size());
    for (const LinhaProduto& p : linhas)
        ordem.push_back(&p);
    std::stable_sort(ordem.begin(), ordem.end(),
                     [](const LinhaProduto* a, const LinhaProduto* b) { return a->grupo < b->grupo; });
    Decimal sub, total;
    int grupo = 0;
    const auto subTotal = [&] {
        r << Pad(QStringLiteral(" "), 15) + Pad(QStringLiteral("sub-total  "), 11) + Num(QStringLiteral("0.00"), 8, sub)
          << QStringLiteral(" ");
        sub = Decimal();
    };
    // A line's value and one-line text depend on it alone: a year's are made on
    // threads a run at a time, and the groups and sums follow here in order.
    struct Feitas {
        std::vector<Decimal> valores;
        QStringList textos;
    };
    const qsizetype quantas = qsizetype(ordem.size());
    const bool umaLinha = o.completo && !o.duasLinhas;
    EmOrdem::Percorre<Feitas>(
        int((quantas + kPorLote - 1) / kPorLote),
        [&](int k) {
            Feitas f;
            const qsizetype de = k * kPorLote, ate = std::min(quantas, de + kPorLote);
            f.valores.reserve(size_t(ate - de));
            if (umaLinha)
                f.textos.reserve(ate - de);
            for (qsizetype i = de; i < ate; ++i) {
                const LinhaProduto& p = *ordem[size_t(i)];
                f.valores.push_back(Decimal::LineValue(p.quant, p.preco));
                if (umaLinha) {
                    QString texto;
                    texto.reserve(34);
                    AcrescentaEspacos(texto, p.nome, 18);
                    AcrescentaDireita(texto, u"0.0##", 8, p.quant);
                    AcrescentaDireita(texto, u"0.00", 8, f.valores.back());
                    f.textos.push_back(std::move(texto));
                }
            }
            return f;
        },
        [&](int k, Feitas& f) {
            for (qsizetype j = 0; j < qsizetype(f.valores.size()); ++j) {
                const LinhaProduto& p = *ordem[size_t(k * kPorLote + j)];
                const Decimal& valor = f.valores[size_t(j)];
                if (o.completo) {
                    if (p.grupo != grupo) {
                        if (!sub.IsZero())
                            subTotal();
                        grupo = p.grupo;
                        r << d.grupos.value(grupo, QStringLiteral("Grupo nao informado"));
                    }
                    if (!o.duasLinhas) {
                        r.push_back(std::move(f.textos[j]));
                    } else {
                        QString texto = (p.codigo + u' ' + p.nome).trimmed();
                        if (const qsizetype cerca = texto.indexOf(u'#'); cerca > 0)
                            texto.truncate(cerca);
                        r << texto.left(36);
                        if (texto.size() > 38)
                            r << texto.mid(36, 36);
                        if (texto.size() > 75)
                            r << texto.mid(72, 36);
                        r << QStringLiteral("    ") + Num(QStringLiteral("0.0##"), 8, p.quant) + QStringLiteral(" x ") + Num(QStringLiteral("0.00"), 8, p.preco) +
                                 QStringLiteral(" x ") + Num(QStringLiteral("0.00"), 8, valor)
                          << QStringLiteral(" ");
                    }
                }
                total += valor;
                sub += valor;
            }
        });
    if (!sub.IsZero())
        subTotal();
    if (o.completo)
        r << Risco(u'-');
    r << Pad(QStringLiteral("Total"), 25) + Num(QStringLiteral("#,##0.00"), 9, total) << QString();

    // Fees.
    Decimal servico, couvert, entrega;
    for (const Servico& s : d.servicos) {
        if (s.tipo == 1)
            servico += s.valor;
        else if (s.tipo == 2)
            couvert += s.valor;
        else if (s.tipo == 9)
            entrega += s.valor;
    }
    const Decimal taxas = servico + couvert + entrega;
    r << LinhaValor(QStringLiteral("Ttl Taxa Entrega "), entrega) << LinhaValor(QStringLiteral("Ttl Taxa Servico "), servico)
      << LinhaValor(QStringLiteral("Ttl Couver/Show  "), couvert) << Totalizador()
      << LinhaValor(QStringLiteral("Total taxas"), taxas) << LinhaValor(QStringLiteral("Total geral"), total + taxas)
      << QString();

    // Takings per form of payment; code 1 is cash.
    QList<Decimal> porForma(d.formas.size());
    for (const Lancamento& rec : d.recebimentos) {
        const auto cd = Inteiro(rec.historico.trimmed().left(2));
        if (!cd)
            continue;
        for (int i = 0; i < d.formas.size(); ++i)
            if (d.formas[i].cd == *cd) {
                porForma[i] += rec.valor;
                break;
            }
    }
    r << QStringLiteral("Recebimentos") << Risco(u'-');
    Decimal dinheiro, outras;
    for (int i = 0; i < d.formas.size(); ++i) {
        if (d.formas[i].cd == 1) {
            dinheiro = porForma[i];
            continue;
        }
        if (porForma[i] > Decimal())
            r << LinhaValor(d.formas[i].nome, porForma[i]);
        outras += porForma[i];
    }
    r << LinhaValor(QStringLiteral("Dinheiro "), dinheiro) << Totalizador()
      << LinhaValor(QStringLiteral("Total"), outras + dinheiro) << QString();

    // The cash reckoning.
    Decimal despesas;
    for (const Lancamento& e : d.despesas)
        despesas += e.valor;
    r << QStringLiteral("Fechamento do Caixa") << LinhaValor(QStringLiteral("Rec vendas dinheiro"), dinheiro);
    if (d.reforcos > Decimal())
        r << LinhaValor(QStringLiteral("Reforço Caixa(+)"), d.reforcos);
    if (despesas > Decimal())
        r << LinhaValor(QStringLiteral("Despesas(-)"), despesas);
    if (d.sangrias > Decimal())
        r << LinhaValor(QStringLiteral("Sangria Caixa(-)"), d.sangrias);
    r << LinhaValor(QStringLiteral("Fundo de Caixa(+) "), d.fundo)
      << LinhaValor(QStringLiteral("Total c/Reserva"), dinheiro - despesas + d.reforcos - d.sangrias + d.fundo)
      << QString() << QString();

    // Discounts and expenses, one line each.
    const auto lista = [&](const QString& titulo, const QString& coluna, const QString& rotuloTotal,
                           const QList<Lancamento>& itens) {
        r << Pad(titulo, 25) << Risco(u'=') << Pad(coluna, 25) + QStringLiteral("Valor") << Risco(u'=');
        Decimal soma;
        for (const Lancamento& i : itens) {
            r << Pad(i.historico, 25) + Num(QStringLiteral("##,##0.00"), 9, i.valor);
            soma += i.valor;
        }
        r << Risco(u'=') << Pad(rotuloTotal, 25) + Num(QStringLiteral("##,##0.00"), 9, soma) << QString();
    };
    QList<Lancamento> descontos;
    for (const Servico& s : d.servicos)
        if (s.tipo == 6)
            descontos << Lancamento{s.controle, s.valor};
    lista(QStringLiteral("Descontos"), QStringLiteral("notas"), QStringLiteral("Total"), descontos);
    lista(QStringLiteral("Desp Gerais"), QStringLiteral("Historico"), QStringLiteral("Ttl das Despesas"), d.despesas);

    // Titles settled in this period, on any terminal.
    r << QStringLiteral("Duplicata      Vencim       Valor") << Risco(u'=');
    Decimal titulos;
    for (const Titulo& t : d.titulos) {
        r << Pad(t.nome, 12) + QStringLiteral(" - ") + (t.emissao.isValid() ? PtBr::FormatDate(t.emissao) : QString()) +
                 Num(QStringLiteral("#,##0.00"), 11, t.valor);
        titulos += t.valor;
    }
    r << Risco(u'=') << QString(25, u' ') + Num(QStringLiteral("#,##0.00"), 9, titulos);

    if (o.cancelamentos && !d.log.isEmpty()) {
        r << QStringLiteral(" ") << QStringLiteral("Cancelamentos ") << Risco(u'=');
        for (const auto& [operador, acao] : d.log)
            r << operador << acao.left(36);
        r << Risco(u'=');
    }
    return r;
}

}  // namespace Fechamento
