#include "platform/ReportBands.h"

#include "platform/PdfSimples.h"
#include "platform/PrintDevices.h"
#include "platform/Relogio.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTextLayout>
#include <algorithm>
#include <list>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

namespace {

// Where a field sits among the row's fields: exact name first, then any case.
int IndiceCampo(const QStringList& campos, const QString& campo)
{
    const int i = int(campos.indexOf(campo, 0));
    if (i >= 0)
        return i;
    for (int k = 0; k < campos.size(); ++k)
        if (campos.at(k).compare(campo, Qt::CaseInsensitive) == 0)
            return k;
    return -1;
}

QString TextoDoValor(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm"));
    default:
        return v.toString().trimmed();
    }
}

Decimal NumeroDoValor(const QVariant& v)
{
    return v.isNull() ? Decimal() : Decimal::FromVariant(v);
}

}  // namespace

QVariant ReportRow::Valor(const QString& campo) const
{
    if (!campos || !valores)
        return {};
    const int i = IndiceCampo(*campos, campo);
    return i >= 0 ? valores->value(i) : QVariant();
}

QString ReportRow::Texto(const QString& campo) const
{
    return TextoDoValor(Valor(campo));
}

Decimal ReportRow::Numero(const QString& campo) const
{
    return NumeroDoValor(Valor(campo));
}

ReportData ReportData::DaConsulta(QSqlQuery& q, const std::function<void(int)>& porLinha)
{
    ReportData d;
    const QSqlRecord rec = q.record();
    const int n = rec.count();
    for (int i = 0; i < n; ++i)
        d.campos << rec.fieldName(i).toUpper();
    while (q.next()) {
        QVariantList l;
        l.reserve(n);
        for (int i = 0; i < n; ++i)
            l << q.value(i);
        d.linhas << std::move(l);
        if (porLinha)
            porLinha(int(d.linhas.size()));
    }
    return d;
}

namespace ReportBands {

namespace {

constexpr int kPontosCorpo = 8;
constexpr int kPontosTitulo = 12;

// A column as a run reads it: its field found once, the texts of values that come
// again (dates, formatted numbers) made once. A long report repeats few of them.
class LeitorColuna {
public:
    LeitorColuna(const ReportColumn& c, const QStringList& campos)
        : c_(c), indice_(IndiceCampo(campos, c.campo))
    {
    }

    // The cell's text; its value goes to *valor when the column is totalled.
    QString Celula(const ReportRow& row, Decimal* valor)
    {
        QString texto;
        Decimal numero;
        bool lido = false;
        if (c_.calculo) {
            texto = c_.calculo(row);
        } else if (c_.formato) {
            numero = NumeroDoValor(Campo(row));
            lido = true;
            texto = Numero(numero);
        } else {
            texto = Texto(Campo(row));
        }
        if (c_.soma)
            *valor = c_.valor ? c_.valor(row) : lido ? numero : NumeroDoValor(Campo(row));
        return texto;
    }

private:
    static constexpr int kMaisGuardados = 20000;

    QVariant Campo(const ReportRow& row) const
    {
        return indice_ >= 0 && row.valores ? row.valores->value(indice_) : QVariant();
    }

    QString Texto(const QVariant& v)
    {
        if (v.typeId() != QMetaType::QDate)
            return TextoDoValor(v);
        return Guardado(datas_, v.toDate().toJulianDay(), [&] { return TextoDoValor(v); });
    }

    QString Numero(const Decimal& d)
    {
        return Guardado(numeros_, d.Milli(), [&] { return c_.formato(d); });
    }

    template <typename Faz>
    static QString Guardado(QHash<qint64, QString>& h, qint64 chave, Faz faz)
    {
        const auto it = h.constFind(chave);
        if (it != h.constEnd())
            return *it;
        QString t = faz();
        if (h.size() < kMaisGuardados)
            h.insert(chave, t);
        return t;
    }

    const ReportColumn& c_;
    int indice_;
    QHash<qint64, QString> datas_, numeros_;
};

const QList<ReportColumn>& ColunasDe(const BandReport& r, int conjunto)
{
    return conjunto > 0 && conjunto <= r.maisLinhas.size() ? r.maisLinhas[conjunto - 1] : r.colunas;
}

// The line of a record that carries the totals.
int ConjuntoTotais(const BandReport& r)
{
    return std::clamp(r.linhaTotais, 0, int(r.maisLinhas.size()));
}

QString Formata(const ReportColumn& c, const Decimal& v)
{
    return c.formato ? c.formato(v) : v.FormatTrim();
}

// A totals line: the caption in the first column that is not totalled, the totals
// under their columns.
QStringList LinhaTotais(const BandReport& r, const QString& rotulo, const QList<Decimal>& valores, bool geral = false)
{
    QStringList cel;
    bool rotuloPosto = false;
    int k = 0;
    for (const ReportColumn& c : ColunasDe(r, ConjuntoTotais(r))) {
        if (c.soma) {
            const Decimal v = valores.value(k++);
            cel << (geral && !c.somaGeral ? QString() : geral && c.formatoGeral ? c.formatoGeral(v) : Formata(c, v));
        } else if (!rotuloPosto) {
            cel << rotulo;
            rotuloPosto = true;
        } else {
            cel << QString();
        }
    }
    if (!rotuloPosto && !cel.isEmpty())
        cel[0] = rotulo + QLatin1Char(' ') + cel[0];
    return cel;
}

}  // namespace

QList<Linha> Executa(const BandReport& r, ReportTotals* totaisSaida)
{
    if (r.aoIniciar)
        r.aoIniciar();
    const int conjuntos = 1 + int(r.maisLinhas.size());
    const int conjuntoTotais = ConjuntoTotais(r);
    int somas = 0;
    for (const ReportColumn& c : ColunasDe(r, conjuntoTotais))
        somas += c.soma ? 1 : 0;
    ReportTotals t;
    t.grupo = QList<Decimal>(somas);
    t.geral = QList<Decimal>(somas);

    QList<Linha> linhas;
    linhas.reserve(r.dados.Linhas() * conjuntos + 8);
    std::vector<std::vector<LeitorColuna>> leitores(conjuntos);
    for (int n = 0; n < conjuntos; ++n) {
        leitores[n].reserve(ColunasDe(r, n).size());
        for (const ReportColumn& c : ColunasDe(r, n))
            leitores[n].emplace_back(c, r.dados.campos);
    }
    const bool agrupa = !r.grupo.isEmpty();
    const int indiceGrupo = IndiceCampo(r.dados.campos, r.grupo);
    QString grupoAtual, tituloAtual;
    auto fechaGrupo = [&] {
        if (!r.rodapeGrupo)
            return;
        const QString rotulo = r.rodapeComTitulo ? r.rotuloGrupo + QLatin1Char(' ') + tituloAtual : r.rotuloGrupo;
        linhas << Linha{Linha::RodapeGrupo, LinhaTotais(r, rotulo.trimmed(), t.grupo), conjuntoTotais};
        for (Decimal& d : t.grupo)
            d = Decimal();
        t.linhasGrupo = 0;
    };
    for (int i = 0; i < r.dados.Linhas(); ++i) {
        const ReportRow row = r.dados.Linha(i);
        if (agrupa) {
            const QString g = TextoDoValor(indiceGrupo >= 0 ? row.valores->value(indiceGrupo) : QVariant());
            if (i == 0 || g != grupoAtual) {
                if (i > 0)
                    fechaGrupo();
                grupoAtual = g;
                tituloAtual = r.tituloGrupo ? r.tituloGrupo(row) : g;
                linhas << Linha{Linha::CabecalhoGrupo, {tituloAtual}};
            }
        }
        for (int n = 0; n < conjuntos; ++n) {
            const QList<ReportColumn>& colunas = ColunasDe(r, n);
            Linha l{Linha::Detalhe, {}, n};
            l.celulas.reserve(colunas.size());
            int k = 0;
            for (size_t c = 0; c < leitores[n].size(); ++c) {
                Decimal v;
                l.celulas << leitores[n][c].Celula(row, &v);
                if (n == conjuntoTotais && colunas[c].soma) {
                    t.grupo[k] += v;
                    t.geral[k] += v;
                    ++k;
                }
            }
            linhas << std::move(l);
        }
        ++t.linhasGrupo;
        ++t.linhas;
    }
    if (agrupa && r.dados.Linhas() > 0)
        fechaGrupo();
    if (somas > 0 && r.linhaGeral)
        linhas << Linha{Linha::Resumo, LinhaTotais(r, r.rotuloGeral, t.geral, true), conjuntoTotais};
    if (r.resumoColunas)
        for (const QStringList& cel : r.resumoColunas(t))
            linhas << Linha{Linha::ResumoColunas, cel, conjuntoTotais};
    if (r.resumo)
        for (const QString& s : r.resumo(t))
            linhas << Linha{Linha::ResumoTexto, {s}};
    for (int i = 0; i < r.paragrafos.size(); ++i)
        linhas << Linha{Linha::Paragrafo, {r.paragrafos[i].texto}, i};
    if (totaisSaida)
        *totaisSaida = t;
    return linhas;
}

QSizeF TamanhoMm(const BandReport& r)
{
    switch (r.papel) {
    case BandReport::Papel::A4: return QPageSize(QPageSize::A4).size(QPageSize::Millimeter);
    case BandReport::Papel::Personalizado:
        if (r.tamanhoMm.width() > 20 && r.tamanhoMm.height() > 20)
            return r.tamanhoMm;
        break;
    case BandReport::Papel::Carta: break;
    }
    return QPageSize(QPageSize::Letter).size(QPageSize::Millimeter);
}

void Prepara(const BandReport& r, QPrinter& printer)
{
    const QSizeF mm = TamanhoMm(r);
    const QPageSize tamanho(mm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    const double m = r.margemMm;
    printer.setPageLayout(QPageLayout(tamanho, QPageLayout::Portrait, QMarginsF(m, m, m, m), QPageLayout::Millimeter));
    printer.setDocName(r.titulo);
}

namespace {

// Line heights and baselines go by the point size alone, so the preview, the
// printer and the PDF file break pages at the same rows whatever faces they draw
// with (these are the proportions of the sans face the reports were laid out in).
constexpr double kEntrelinha = 1.164;
constexpr double kAscendente = 0.928;

// A face of the report: its size and weight.
struct Face {
    int pontos = kPontosCorpo;
    bool negrito = false;
    int Chave() const { return pontos * 2 + (negrito ? 1 : 0); }
};
constexpr Face kCorpo{kPontosCorpo, false};
constexpr Face kNegrito{kPontosCorpo, true};
constexpr Face kTitulo{kPontosTitulo, true};

// A text as a road draws it: cut to its room, and its advance.
struct Ajustado {
    QString texto;
    double largura = 0;
};

// How a road measures its faces, in its own units (device pixels or points).
class Medida {
public:
    virtual ~Medida() = default;
    virtual Ajustado Ajusta(Face f, const QString& texto, double largura) = 0;
    // The advance of the whole text.
    virtual double Largura(Face f, const QString& texto) = 0;
    // No character of the face is wider than this.
    virtual double MaiorCaractere(Face f) = 0;
    // The advance of the text as it is drawn (Largura may add its characters up,
    // which kerning makes a little narrower or wider than the drawn text).
    virtual double LarguraExata(Face f, const QString& texto) { return Largura(f, texto); }
    // Makes every face narrower by the factor; false when the road cannot.
    virtual bool Estreita(double /*fator*/) { return false; }
};

// One text on a page, in the road's units from the printable area's top left; y is the baseline.
struct Escrita {
    double x, y;
    Face face;
    QString texto;
};

struct Folha {
    std::vector<Escrita> textos;
    std::vector<double> reguas;   // lines across the page, at these heights
    std::vector<QRectF> quadros;  // framed empty areas
};

// Where the columns of one line of a record go.
struct Conjunto {
    QList<double> x, w;
    double aperto = 1;  // below 1: every column squeezed by it, captions and numbers cut
    double falta = 0;   // what the columns' captions and widest values need, over the line's width
};

// Where things go on a page.
struct Geometria {
    double largura = 0, altura = 0, ponto = 1;
    double alturaLinha = 0, base = 0, alturaTitulo = 0, baseTitulo = 0, alturaCabecalho = 0, alturaColunas = 0;
    QList<Conjunto> colunas;  // the record's first line, then its further lines
    double cabe = 1;          // room for lines under the captions, in lines
    double aperto = 1;        // the least of the lines' squeezes
    double falta = 0;         // the most any line needs, over the page's width (above 1: texts cut)
};

QStringList LinhasCabecalho(const BandReport& r)
{
    QStringList l = r.empresa;
    l << r.cabecalho;
    return l;
}

// A sheet whose columns have no captions (a voucher) prints no caption line.
bool TemTitulos(const BandReport& r)
{
    auto algum = [](const QList<ReportColumn>& cs) {
        return std::any_of(cs.begin(), cs.end(), [](const ReportColumn& c) { return !c.titulo.isEmpty(); });
    };
    return algum(r.colunas) || std::any_of(r.maisLinhas.begin(), r.maisLinhas.end(), algum);
}

bool ADireita(const ReportColumn& c) { return (c.alinhamento & Qt::AlignRight) != 0; }

// The widest caption and the widest value of every column, per line of a record.
// Totals count where they stand under a number; a totals caption may run over the
// empty columns on its right, so it asks for no room.
QList<QList<double>> Precisa(const BandReport& r, const QList<Linha>& linhas, Medida& m, QList<QList<double>>* titulos)
{
    const int conjuntos = 1 + int(r.maisLinhas.size());
    QList<QList<double>> p(conjuntos);
    titulos->resize(conjuntos);
    // Per column, the value found widest and its face: measured again as drawn at the end.
    QList<QList<std::pair<QString, Face>>> maisLargo(conjuntos);
    double maior[2] = {m.MaiorCaractere(kCorpo), m.MaiorCaractere(kNegrito)};
    auto mede = [&](double& atual, Face f, const QString& texto, std::pair<QString, Face>* guarda) {
        // Measuring shapes the text: skip it when even its widest characters would fit.
        if (texto.isEmpty() || texto.size() * maior[f.negrito ? 1 : 0] <= atual)
            return;
        const double w = m.Largura(f, texto);
        if (w > atual && guarda)
            *guarda = {texto, f};
        atual = std::max(atual, w);
    };
    for (int n = 0; n < conjuntos; ++n) {
        const QList<ReportColumn>& colunas = ColunasDe(r, n);
        p[n] = QList<double>(colunas.size(), 0.0);
        (*titulos)[n] = QList<double>(colunas.size(), 0.0);
        maisLargo[n] = QList<std::pair<QString, Face>>(colunas.size());
        for (int k = 0; k < colunas.size(); ++k) {
            // Captions are few: each measured as it is drawn.
            if (!colunas[k].titulo.isEmpty())
                (*titulos)[n][k] = m.LarguraExata(kNegrito, colunas[k].titulo);
            p[n][k] = (*titulos)[n][k];
        }
    }
    for (const Linha& l : linhas) {
        switch (l.tipo) {
        case Linha::Detalhe: {
            const int n = std::clamp(l.conjunto, 0, conjuntos - 1);
            QList<double>& pn = p[n];
            for (int k = 0; k < l.celulas.size() && k < pn.size(); ++k)
                mede(pn[k], kCorpo, l.celulas[k], &maisLargo[n][k]);
            break;
        }
        case Linha::RodapeGrupo:
        case Linha::Resumo:
        case Linha::ResumoColunas: {
            const int n = std::clamp(l.conjunto, 0, conjuntos - 1);
            const QList<ReportColumn>& colunas = ColunasDe(r, n);
            for (int k = 0; k < l.celulas.size() && k < colunas.size(); ++k)
                if (colunas[k].soma || ADireita(colunas[k]))
                    mede(p[n][k], kNegrito, l.celulas[k], &maisLargo[n][k]);
            break;
        }
        default:
            break;
        }
    }
    for (int n = 0; n < conjuntos; ++n)
        for (int k = 0; k < p[n].size(); ++k)
            if (const auto& [texto, face] = maisLargo[n][k]; !texto.isEmpty())
                p[n][k] = std::max(p[n][k], m.LarguraExata(face, texto));
    return p;
}

// The columns of one line across the page. A column gets the room its caption and
// its widest value need, or its described width when that is more. When the page
// is too narrow for that, the room beyond the need goes first; then the widest text
// columns give way (a long name or history ends in "…"), so numbers, dates and codes
// are never cut while a text can be.
Conjunto Distribui(const QList<ReportColumn>& colunas, const QList<double>& precisa, const QList<double>& titulos,
                   double largura, double dpi, double folga)
{
    const int n = int(colunas.size());
    std::vector<double> w(n), p(n), piso(n);
    double total = 0, necessario = 0;
    for (int k = 0; k < n; ++k) {
        p[k] = precisa.value(k) + folga;
        w[k] = std::max(std::max(1.0, colunas[k].larguraMm) * dpi / 25.4, p[k]);
        total += w[k];
        necessario += p[k];
    }
    double excesso = total - largura;
    if (excesso > 0) {
        double sobra = 0;
        for (int k = 0; k < n; ++k)
            sobra += w[k] - p[k];
        if (sobra > 0) {
            const double f = std::min(1.0, excesso / sobra);
            for (int k = 0; k < n; ++k) {
                const double d = (w[k] - p[k]) * f;
                w[k] -= d;
                excesso -= d;
            }
        }
    }
    auto elastica = [&](int k) {
        return !colunas[k].formato && !colunas[k].soma && !(colunas[k].alinhamento & (Qt::AlignRight | Qt::AlignHCenter));
    };
    if (excesso > 1e-6) {
        // A text column keeps at least its caption, and some room for its start.
        double maior = 0;
        for (int k = 0; k < n; ++k) {
            piso[k] = std::min(w[k], std::max(titulos.value(k) + folga, 12.0 * dpi / 25.4));
            if (elastica(k))
                maior = std::max(maior, w[k]);
        }
        auto corta = [&](double nivel) {
            double d = 0;
            for (int k = 0; k < n; ++k)
                if (elastica(k))
                    d += w[k] - std::max(piso[k], std::min(w[k], nivel));
            return d;
        };
        // The level the widest text columns are cut down to.
        double baixo = 0, alto = maior;
        for (int i = 0; i < 50; ++i) {
            const double meio = (baixo + alto) / 2;
            (corta(meio) > excesso ? baixo : alto) = meio;
        }
        for (int k = 0; k < n; ++k)
            if (elastica(k)) {
                const double novo = std::max(piso[k], std::min(w[k], alto));
                excesso -= w[k] - novo;
                w[k] = novo;
            }
    }
    Conjunto c;
    c.falta = largura > 0 ? necessario / largura : 0;
    if (excesso > 1e-6) {
        // Still too wide: every column shrinks alike.
        const double f = largura / (largura + excesso);
        for (double& x : w)
            x *= f;
        c.aperto = f;
    }
    double x = 0;
    for (int k = 0; k < n; ++k) {
        c.x << x + folga / 2;
        c.w << std::max(1.0, w[k] - folga);
        x += w[k];
    }
    return c;
}

Geometria Mede(const BandReport& r, const QList<Linha>& linhas, Medida& medida, const QSizeF& area, double dpi)
{
    Geometria g;
    g.largura = area.width();
    g.altura = area.height();
    g.ponto = dpi / 72.0;
    g.alturaLinha = kPontosCorpo * kEntrelinha * g.ponto;
    g.base = kPontosCorpo * kAscendente * g.ponto;
    g.alturaTitulo = kPontosTitulo * kEntrelinha * g.ponto * 1.4;
    // The title centred in its band.
    g.baseTitulo = g.alturaTitulo / 2 + kPontosTitulo * (kAscendente - (kEntrelinha - kAscendente)) / 2 * g.ponto;
    const int linhasTopo = std::max<int>(1, int(LinhasCabecalho(r).size()));
    g.alturaCabecalho = g.alturaTitulo + linhasTopo * g.alturaLinha + g.alturaLinha * 0.5;
    g.alturaColunas = TemTitulos(r) ? g.alturaLinha * (0.3 + 1 + r.maisLinhas.size()) : 0;
    const double folga = kPontosCorpo * 0.25 * g.ponto;
    QList<QList<double>> titulos;
    const QList<QList<double>> precisa = Precisa(r, linhas, medida, &titulos);
    for (int n = 0; n < precisa.size(); ++n) {
        g.colunas << Distribui(ColunasDe(r, n), precisa[n], titulos[n], g.largura, dpi, folga);
        g.aperto = std::min(g.aperto, g.colunas.last().aperto);
        g.falta = std::max(g.falta, g.colunas.last().falta);
    }
    g.cabe = std::max(1, int((g.altura - g.alturaCabecalho - g.alturaColunas) / g.alturaLinha));
    return g;
}

// The height of a printed line, in body lines.
double Altura(const BandReport& r, const Linha& l)
{
    if (l.tipo != Linha::Paragrafo)
        return 1;
    const ReportParagraph& p = r.paragrafos[l.conjunto];
    const double texto = p.texto.isEmpty() && p.linhasEmBranco > 0 ? 0 : double(p.pontos > 0 ? p.pontos : kPontosCorpo) / kPontosCorpo;
    return texto + (p.linhasEmBranco > 0 ? p.linhasEmBranco + 0.5 : 0);
}

// The first line of every page. A record's lines stay together, and a group
// header never ends a page.
QList<int> Pagina(const BandReport& r, const QList<Linha>& linhas, double cabe)
{
    constexpr double kFolga = 1e-6;
    auto bloco = [&](int i, double* altura) {
        int fim = i + 1;
        *altura = Altura(r, linhas[i]);
        for (; fim < linhas.size() && linhas[fim].tipo == Linha::Detalhe && linhas[fim].conjunto > 0; ++fim)
            *altura += Altura(r, linhas[fim]);
        return fim;
    };
    QList<int> inicios{0};
    double usado = 0;
    for (int i = 0; i < linhas.size();) {
        double h = 0;
        const int fim = bloco(i, &h);
        bool quebra = usado > 0 && usado + h > cabe + kFolga;
        if (!quebra && usado > 0 && linhas[i].tipo == Linha::CabecalhoGrupo && fim < linhas.size()) {
            double seguinte = 0;
            bloco(fim, &seguinte);
            quebra = usado + h + seguinte > cabe + kFolga;
        }
        if (quebra) {
            inicios << i;
            usado = 0;
        }
        usado += h;
        i = fim;
    }
    return inicios;
}

bool Quebra(QChar c)
{
    return c == u'\n' || c == u'\r' || c == u'\t' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

// A cell is one line of its column as printed: breaks and tabs in a value show as
// blanks, control codes go (the print boundary's rule).
QString UmaLinha(const QString& texto) { return PrintDevices::PrintableText(texto); }

// A run laid out once: its lines, their geometry on the page and the first line of
// every page. Any page is then built from it alone.
struct Leiaute {
    QList<Linha> linhas;
    Geometria g;
    QList<int> inicios;
    QString agora;
    QStringList topo;
    int Paginas() const { return int(inicios.size()); }
};

// `limite` (the painter's road) answers, for the run's lines, what the PDF file's
// Helvetica needs over the page's width.
Leiaute Dispoe(const BandReport& r, Medida& medida, const QSizeF& area, double dpi,
               const std::function<double(const QList<Linha>&)>& limite = {})
{
    Leiaute d;
    d.linhas = Executa(r);
    const QList<Linha>& linhas = d.linhas;
    Geometria& g = d.g;
    g = Mede(r, linhas, medida, area, dpi);
    // The screen's and printers' faces may be wider than the PDF's Helvetica (a serif
    // face, a wide one): a report whose columns the PDF lays out whole then cut
    // captions, numbers and names there ("FORNECED…"). The painted pages draw in
    // smaller sizes until they cut no more than the PDF file does (nothing, mostly).
    if (limite) {
        const double alvo = std::max(1.0, limite(linhas));
        for (int i = 0; i < 8 && g.falta > alvo * (1 + 1e-9) && medida.Estreita(alvo / g.falta); ++i)
            g = Mede(r, linhas, medida, area, dpi);
    }
    for (int i = 0; i < 4 && g.aperto < 1 && medida.Estreita(g.aperto); ++i)
        g = Mede(r, linhas, medida, area, dpi);
    d.inicios = Pagina(r, linhas, g.cabe);
    d.agora = Relogio::Agora().toString(QStringLiteral("dd/MM/yyyy hh:mm"));
    d.topo = LinhasCabecalho(r);
    return d;
}

// Page `pg` (from 0) of a laid-out run: every text, rule and frame it shows.
Folha MontaFolha(const BandReport& r, const Leiaute& d, Medida& medida, int pg)
{
    const QList<Linha>& linhas = d.linhas;
    const Geometria& g = d.g;
    const QList<int>& inicios = d.inicios;
    const int paginas = d.Paginas();
    const QString& agora = d.agora;
    const QStringList& topo = d.topo;
    const double base = g.base;
    Folha f;
    auto escreve = [&](double x, double y, Face face, QString texto) {
        if (!texto.isEmpty())
            f.textos.push_back(Escrita{x, y, face, std::move(texto)});
    };
    // A text placed in its room by its alignment. A column's room is its need plus
    // the gap less the gap again, which in floating point can come out a hair under
    // the need: the screen's faces then cut a caption sized exactly to its column
    // ("FORNECED…"). A text as wide as its room fits.
    constexpr double kFio = 1e-6;
    auto alinhado = [&](double x, double w, double y, Face face, Qt::Alignment a, const QString& texto, double sala) {
        if (texto.isEmpty())
            return;
        Ajustado t = medida.Ajusta(face, UmaLinha(texto), sala * (1 + kFio));
        double dx = 0;
        if (a & Qt::AlignRight)
            dx = w - t.largura;
        else if (a & Qt::AlignHCenter)
            dx = (w - t.largura) / 2;
        escreve(x + dx, y, face, std::move(t.texto));
    };

    // Page header.
    alinhado(0, g.largura, g.baseTitulo, kTitulo, Qt::AlignHCenter, r.titulo, g.largura);
    double y = g.alturaTitulo;
    QStringList direita;
    if (r.dataHora)
        direita << agora;
    if (r.numeraPaginas)
        direita << QStringLiteral("Página %1 de %2").arg(pg + 1).arg(paginas);
    const QString textoDireita = direita.join(QStringLiteral("   "));
    const double wDireita = textoDireita.isEmpty() ? 0 : medida.Ajusta(kCorpo, textoDireita, g.largura).largura;
    escreve(g.largura - wDireita, y + base, kCorpo, textoDireita);
    for (int i = 0; i < topo.size(); ++i) {
        const double limite = i == 0 && wDireita > 0 ? g.largura - wDireita - kPontosCorpo * g.ponto : g.largura;
        alinhado(0, limite, y + base, kCorpo, Qt::AlignLeft, topo[i], limite);
        y += g.alturaLinha;
    }
    y = g.alturaCabecalho;
    // Column header: a caption line per line of a record.
    if (g.alturaColunas > 0)
        f.reguas.push_back(y);
    for (int n = 0; n < g.colunas.size() && g.alturaColunas > 0; ++n) {
        const QList<ReportColumn>& colunas = ColunasDe(r, n);
        const Conjunto& c = g.colunas[n];
        for (int k = 0; k < colunas.size(); ++k)
            alinhado(c.x[k], c.w[k], y + base + g.alturaLinha * (0.15 + n), kNegrito,
                     colunas[k].alinhamento & Qt::AlignRight, colunas[k].titulo, c.w[k]);
    }
    if (g.alturaColunas > 0) {
        y += g.alturaColunas;
        f.reguas.push_back(y - g.alturaLinha * 0.1);
    }
    // Lines of this page.
    const int fim = pg + 1 < paginas ? inicios[pg + 1] : int(linhas.size());
    for (int i = inicios[pg]; i < fim; ++i) {
        const Linha& l = linhas[i];
        const Face face = l.tipo == Linha::Detalhe ? kCorpo : kNegrito;
        if (l.tipo == Linha::Paragrafo) {
            const ReportParagraph& p = r.paragrafos[l.conjunto];
            const Face fp{p.pontos > 0 ? p.pontos : kPontosCorpo, p.negrito};
            double h = 0;
            if (!p.texto.isEmpty() || p.linhasEmBranco == 0) {
                alinhado(0, g.largura, y + fp.pontos * kAscendente * g.ponto, fp, p.alinhamento, p.texto, g.largura);
                h = fp.pontos * kEntrelinha * g.ponto;
            }
            if (p.linhasEmBranco > 0)
                f.quadros.push_back(QRectF(0, y + h + g.alturaLinha * 0.25, g.largura, p.linhasEmBranco * g.alturaLinha));
            y += Altura(r, l) * g.alturaLinha;
            continue;
        }
        if (l.tipo == Linha::CabecalhoGrupo || l.tipo == Linha::ResumoTexto) {
            alinhado(g.colunas[0].x.value(0), g.largura, y + base, face, Qt::AlignLeft, l.celulas.value(0), g.largura);
        } else {
            // A rule above the totals, and above summary lines that follow the rows.
            const bool aposLinhas = i == 0 || linhas[i - 1].tipo == Linha::Detalhe
                                    || linhas[i - 1].tipo == Linha::CabecalhoGrupo;
            if (l.tipo == Linha::RodapeGrupo || l.tipo == Linha::Resumo
                || (l.tipo == Linha::ResumoColunas && aposLinhas))
                f.reguas.push_back(y);
            const int n = std::clamp(l.conjunto, 0, int(g.colunas.size()) - 1);
            const QList<ReportColumn>& colunas = ColunasDe(r, n);
            const Conjunto& cj = g.colunas[n];
            for (int k = 0; k < colunas.size() && k < l.celulas.size(); ++k) {
                const QString& s = l.celulas[k];
                if (s.isEmpty())
                    continue;
                const ReportColumn& c = colunas[k];
                // A caption of a totals line may run over the empty columns on its right.
                double sala = cj.w[k];
                if (l.tipo != Linha::Detalhe && !c.soma)
                    for (int j = k + 1; j < l.celulas.size() && j < cj.x.size() && l.celulas[j].isEmpty(); ++j)
                        sala = cj.x[j] + cj.w[j] - cj.x[k];
                alinhado(cj.x[k], cj.w[k], y + base, face, c.alinhamento, s, sala);
            }
        }
        y += g.alturaLinha;
    }
    return f;
}

// Lays out every page of a run and hands each to `desenha` (page, pages); the
// progress goes to the report after each.
template <typename Desenha>
void Paginas(const BandReport& r, Medida& medida, const QSizeF& area, double dpi, Desenha desenha)
{
    const Leiaute d = Dispoe(r, medida, area, dpi);
    for (int pg = 0; pg < d.Paginas(); ++pg) {
        desenha(MontaFolha(r, d, medida, pg), d.g, pg);
        if (r.aoPaginar)
            r.aoPaginar(pg + 1, d.Paginas());
    }
}

// The painted pages' face: one with Helvetica's widths when the machine has one, so
// that the preview and printers lay the pages out as the PDF file does whatever face
// the program or the desktop uses; else the machine's own (Paginas draws it smaller
// where it is wider).
QFont FonteDasPaginas(const QFont& maquina)
{
    static const QString familia = [] {
        QStringList instaladas;
        for (const QString& f : QFontDatabase::families())
            instaladas << f.section(QStringLiteral(" ["), 0, 0);
        for (const char* f : {"Nimbus Sans", "Liberation Sans", "Arimo", "Helvetica", "Arial", "TeX Gyre Heros"})
            if (instaladas.contains(QLatin1String(f), Qt::CaseInsensitive))
                return QString::fromLatin1(f);
        return QString();
    }();
    if (familia.isEmpty())
        return maquina;
    QFont f(familia);
    f.setStyleHint(QFont::SansSerif);
    return f;
}

QFont FonteDa(const QFont& corpo, Face f, double escala = 1)
{
    QFont q = corpo;
    q.setBold(f.negrito);
    q.setPointSizeF(f.pontos * escala);
    return q;
}

// A text fitted, shaped and laid out once however often it comes back: a long
// report repeats few of its texts.
struct TextoPosto {
    TextoPosto(const QString& texto, const QFont& fonte, QPaintDevice* dispositivo) : layout(texto, fonte, dispositivo)
    {
        layout.setCacheEnabled(true);
        QTextOption opcao = layout.textOption();
        opcao.setWrapMode(QTextOption::ManualWrap);
        layout.setTextOption(opcao);
        layout.beginLayout();
        QTextLine linha = layout.createLine();
        if (linha.isValid()) {
            linha.setLineWidth(0x01000000);
            linha.setPosition(QPointF(0, 0));
            ascendente = linha.ascent();
            avanco = linha.horizontalAdvance();
        }
        layout.endLayout();
    }
    QTextLayout layout;
    double ascendente = 0, avanco = 0;
};

// The painter's road (preview and printers): the device's own faces.
class MedidaTela : public Medida {
public:
    MedidaTela(const QFont& corpo, QPaintDevice* dispositivo) : corpo_(corpo), dispositivo_(dispositivo) {}

    Ajustado Ajusta(Face f, const QString& texto, double largura) override
    {
        auto& h = cabidos_[{f.Chave(), qRound64(largura * 16)}];
        const auto it = h.constFind(texto);
        if (it != h.constEnd())
            return *it;
        Estilo& e = EstiloDe(f);
        QString cabido = texto;
        // Measuring shapes the text: skip it when even the widest characters would fit.
        // Columns are sized to what their texts measure; what the drawn text adds to
        // that (rounding, kerning) may reach into the gap beside it, an eighth of the
        // size, rather than cut the text.
        const double fio = e.fonte.pointSizeF() / 8 * dispositivo_->logicalDpiX() / 72.0;
        if (texto.size() * e.medida->maxWidth() > largura && e.medida->horizontalAdvance(texto) > largura + fio)
            cabido = e.medida->elidedText(texto, Qt::ElideRight, largura);
        Ajustado a{cabido, Posto(f, cabido)->avanco};
        if (h.size() < 20000)
            h.insert(texto, a);
        return a;
    }

    // Sized by the advances of its characters, kept per character: shaping every value
    // of a long report only to size its columns costs more than painting it.
    double Largura(Face f, const QString& texto) override
    {
        Estilo& e = EstiloDe(f);
        double w = 0;
        for (const QChar c : texto) {
            auto it = e.avancos.constFind(c.unicode());
            if (it == e.avancos.constEnd())
                it = e.avancos.insert(c.unicode(), e.medida->horizontalAdvance(Quebra(c) ? QChar(u' ') : c));
            w += *it;
        }
        return w;
    }
    double MaiorCaractere(Face f) override { return EstiloDe(f).medida->maxWidth(); }
    double LarguraExata(Face f, const QString& texto) override
    {
        return EstiloDe(f).medida->horizontalAdvance(UmaLinha(texto));
    }
    // Smaller sizes: line heights keep the point size, so pages break alike.
    bool Estreita(double fator) override
    {
        const double nova = escala_ * fator * 0.99;
        if (nova < 0.5)
            return false;
        escala_ = nova;
        estilos_.clear();
        cabidos_.clear();
        return true;
    }

    std::shared_ptr<const TextoPosto> Posto(Face f, const QString& texto)
    {
        Estilo& e = EstiloDe(f);
        const auto it = e.postos.constFind(texto);
        if (it != e.postos.constEnd())
            return *it;
        auto t = std::make_shared<const TextoPosto>(texto, e.fonte, dispositivo_);
        if (e.postos.size() < 20000)
            e.postos.insert(texto, t);
        return t;
    }

private:
    struct Estilo {
        QFont fonte;
        std::unique_ptr<QFontMetricsF> medida;
        QHash<QString, std::shared_ptr<const TextoPosto>> postos;
        QHash<char16_t, double> avancos;
    };

    Estilo& EstiloDe(Face f)
    {
        std::unique_ptr<Estilo>& e = estilos_[f.Chave()];
        if (!e) {
            e = std::make_unique<Estilo>();
            e->fonte = FonteDa(corpo_, f, escala_);
            e->medida = std::make_unique<QFontMetricsF>(e->fonte, dispositivo_);
        }
        return *e;
    }

    QFont corpo_;
    QPaintDevice* dispositivo_;
    double escala_ = 1;
    std::map<int, std::unique_ptr<Estilo>> estilos_;
    QHash<std::pair<int, qint64>, QHash<QString, Ajustado>> cabidos_;  // by face and room
};

// The PDF file's road: the standard Helvetica faces, in points.
class MedidaPdf : public Medida {
public:
    Ajustado Ajusta(Face f, const QString& texto, double largura) override
    {
        QString t = PdfSimples::Cabe(Estilo(f), f.pontos, texto, largura);
        const double w = PdfSimples::Largura(Estilo(f), f.pontos, t);
        return Ajustado{std::move(t), w};
    }
    double Largura(Face f, const QString& texto) override { return PdfSimples::Largura(Estilo(f), f.pontos, texto); }
    // Helvetica's widest WinAnsi characters are 1015/1000 em.
    double MaiorCaractere(Face f) override { return f.pontos * 1.015; }
    static PdfSimples::Face Estilo(Face f) { return f.negrito ? PdfSimples::Negrito : PdfSimples::Normal; }
};

}  // namespace

struct Diagramado::Dados {
    Dados(const BandReport& r, const QFont& corpo, QPrinter& printer) : r(r), medida(corpo, &printer) {}
    const BandReport& r;
    MedidaTela medida;
    Leiaute leiaute;
    QSizeF area;
    // The pages built last: a page on screen is painted again and again.
    std::list<std::pair<int, Folha>> feitas;
    int construidas = 0;
};

namespace {

QFont CorpoDasPaginas(const QFont& fonte)
{
    QFont corpo = FonteDasPaginas(fonte);
    corpo.setPointSize(kPontosCorpo);
    corpo.setBold(false);
    return corpo;
}

}  // namespace

Diagramado::Diagramado(const BandReport& r, QPrinter& printer, const QFont& fonte)
    : d_(std::make_unique<Dados>(r, CorpoDasPaginas(fonte), printer))
{
    const QRectF area = printer.pageLayout().paintRectPixels(printer.resolution());
    d_->area = area.size();
    // What the PDF file's faces need on the same page.
    const QSizeF pontos = area.size() / printer.resolution() * 72.0;
    auto limite = [&](const QList<Linha>& linhas) {
        MedidaPdf pdf;
        return Mede(r, linhas, pdf, pontos, 72.0).falta;
    };
    d_->leiaute = Dispoe(r, d_->medida, d_->area, printer.resolution(), limite);
}

Diagramado::~Diagramado() = default;

int Diagramado::Paginas() const { return d_->leiaute.Paginas(); }

QSizeF Diagramado::Area() const { return d_->area; }

int Diagramado::Construidas() const { return d_->construidas; }

void Diagramado::Pinta(QPainter& p, int pagina)
{
    constexpr size_t kGuardadas = 8;
    auto& feitas = d_->feitas;
    auto it = std::find_if(feitas.begin(), feitas.end(), [&](const auto& e) { return e.first == pagina; });
    if (it == feitas.end()) {
        ++d_->construidas;
        feitas.emplace_front(pagina, MontaFolha(d_->r, d_->leiaute, d_->medida, pagina));
        if (feitas.size() > kGuardadas)
            feitas.pop_back();
    } else {
        feitas.splice(feitas.begin(), feitas, it);
    }
    const Folha& f = feitas.front().second;
    const double largura = d_->leiaute.g.largura;
    for (double y : f.reguas)
        p.drawLine(QPointF(0, y), QPointF(largura, y));
    for (const QRectF& q : f.quadros)
        p.drawRect(q);
    for (const Escrita& e : f.textos) {
        const auto t = d_->medida.Posto(e.face, e.texto);
        t->layout.draw(&p, QPointF(e.x, e.y - t->ascendente));
    }
}

bool Imprime(const BandReport& r, QPrinter& printer)
{
    QPainter p;
    if (!p.begin(&printer))
        return false;
    Diagramado d(r, printer, p.font());
    for (int pg = 0; pg < d.Paginas(); ++pg) {
        if (pg > 0)
            printer.newPage();
        d.Pinta(p, pg);
        if (r.aoPaginar)
            r.aoPaginar(pg + 1, d.Paginas());
    }
    return p.end();
}

bool SalvaPdf(const BandReport& r, const QString& arquivo)
{
    PdfSimples pdf;
    if (!pdf.Abre(arquivo, r.titulo))
        return false;
    const QSizeF pagina = TamanhoMm(r) / 25.4 * 72.0;
    const double m = r.margemMm / 25.4 * 72.0;
    const QSizeF area(pagina.width() - 2 * m, pagina.height() - 2 * m);
    MedidaPdf medida;
    Paginas(r, medida, area, 72.0, [&](const Folha& f, const Geometria& g, int) {
        pdf.NovaPagina(pagina);
        for (double y : f.reguas)
            pdf.Traco(m, m + y, m + g.largura, m + y);
        for (const QRectF& q : f.quadros) {
            const QRectF d = q.translated(m, m);
            pdf.Traco(d.left(), d.top(), d.right(), d.top());
            pdf.Traco(d.right(), d.top(), d.right(), d.bottom());
            pdf.Traco(d.right(), d.bottom(), d.left(), d.bottom());
            pdf.Traco(d.left(), d.bottom(), d.left(), d.top());
        }
        for (const Escrita& e : f.textos)
            pdf.Texto(m + e.x, m + e.y, MedidaPdf::Estilo(e.face), e.face.pontos, e.texto);
    });
    return pdf.Fecha();
}

QStringList TextoPlano(const BandReport& r)
{
    QStringList out{r.titulo};
    out << LinhasCabecalho(r);
    for (int n = 0; n <= r.maisLinhas.size() && TemTitulos(r); ++n) {
        QStringList titulos;
        for (const ReportColumn& c : ColunasDe(r, n))
            titulos << c.titulo;
        out << titulos.join(QStringLiteral("  "));
    }
    for (const Linha& l : Executa(r)) {
        QStringList cel = l.celulas;
        while (!cel.isEmpty() && cel.last().isEmpty())
            cel.removeLast();
        out << cel.join(QStringLiteral("  "));
    }
    for (QString& l : out)
        l = UmaLinha(l);
    return out;
}

}  // namespace ReportBands
