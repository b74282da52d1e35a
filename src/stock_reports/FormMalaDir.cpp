/*
 * Prints customer address labels. The dialog reads the label spacing and top offset, saved in a
 * text file between runs, and a filter (all customers, a birth month, or one customer code). On
 * confirm it saves the spacing, reads the matching customers through EtiquetasMalaDireta with
 * progress, and hands a TFormMalaDirQui to the Mostrar hook or to its own preview. Desenha draws
 * the labels one under another, starting a new page when one is full.
 */
#include "stock_reports/FormMalaDir.h"

#include "foundation/Cadastro.h"
#include "foundation/Logon.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "stock_reports/CamposEstoque.h"
#include "stock_reports/Etiquetas.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

QString ArquivoMalaDireta()
{
    // The fixed path is passed through Paths::Map before use.
    return Paths::Map(QStringLiteral("c:\\kestrom\\salao\\etiqueta3.INI"));
}

QList<EnderecoEtiqueta> EtiquetasMalaDireta(TLogon& logon, const QString& filtro, int valor,
                                            const std::function<void(int, int)>& progresso)
{
    QSqlQuery& q = logon.ExecutaSql(QStringLiteral("Clientes"),
                                    QStringLiteral("select CODIGO, NOME, ENDERECO, CIDADE, ESTADO, CEP, NASC from CLIENTES order by NOME"),
                                    QStringLiteral("open"));
    QList<EnderecoEtiqueta> l;
    int lidos = 0;
    while (q.next()) {
        // The count of rows read drives the progress; the second argument is always 0, as the
        // total is not known.
        if (progresso)
            progresso(++lidos, 0);
        // Filter "02" keeps only the row whose code equals valor; a null code never matches.
        if (filtro == QLatin1String("02") && (q.value(0).isNull() || q.value(0).toInt() != valor))
            continue;
        // A customer without a birth date has no month: never listed as born in December.
        if (filtro == QLatin1String("01") && (q.value(6).isNull() || q.value(6).toDate().month() != valor))
            continue;
        const QString nome = q.value(1).toString().trimmed();
        // Rows whose name is blank after trimming get no label, whatever the filter.
        if (nome.isEmpty())
            continue;
        // Each field is trimmed, then cut to the label's width: 25 for name and address, 15 city,
        // 3 state, 14 postal code.
        auto t = [&](int i, int n) { return q.value(i).toString().trimmed().left(n); };
        l << EnderecoEtiqueta{nome.left(25), t(2, 25), t(3, 15), t(4, 3), t(5, 14)};
    }
    q.finish();
    return l;
}

namespace {
const QString kTitulo = QStringLiteral("Mala Direta / Etiquetas");

void Desenha(const TFormMalaDirQui& r, QPagedPaintDevice& d, QPainter& p)
{
    constexpr double kMargemEsquerdaMm = 10, kMargemBaseMm = 7;
    const double alturaMm = d.pageLayout().fullRect(QPageLayout::Millimeter).height();
    // Labels per page: the page height less top offset and bottom margin, in 96-per-inch units,
    // divided by the spacing. Example: 297 mm, top 7 and margin 7 leave 283 mm, about 1069.6
    // units, over 95 gives 11 labels; at least 1 even when the spacing exceeds the page.
    const int porPagina = std::max(1, int((alturaMm - r.topoMm - kMargemBaseMm) * 96 / 25.4 / std::max(1, r.altura)));
    // Drawing is done in a 96-per-inch grid and scaled to the device's resolution, so the same
    // numbers work on screen and PDF.
    const double escala = p.device()->logicalDpiY() / 96.0;
    QFont fonte(QStringLiteral("Arial"));
    fonte.setPixelSize(12);  // 9 points, in the 96-per-inch grid the painter is scaled to
    for (int i = 0; i < r.etiquetas.size(); ++i) {
        // Every porPagina labels start a fresh page; the first label never does.
        if (i > 0 && i % porPagina == 0)
            d.newPage();
        const EnderecoEtiqueta& e = r.etiquetas[i];
        p.save();
        p.scale(escala, escala);
        // Left margin 10 mm is about 37.8 units; each label sits altura units below the previous
        // one on its page.
        p.translate(kMargemEsquerdaMm * 96 / 25.4, r.topoMm * 96 / 25.4 + (i % porPagina) * r.altura);
        p.setFont(fonte);
        const auto texto = [&](int x, int y, const QString& s) {
            p.drawText(QRectF(x, y, 400, 15), Qt::AlignLeft | Qt::AlignVCenter, s);
        };
        texto(8, 8, e.nome);
        texto(8, 24, e.endereco);
        texto(8, 40, e.cidade);
        texto(184, 40, e.estado);
        texto(8, 56, e.cep);
        p.restore();
    }
}

// Reads a whole number from a field, falling back to padrao when the text is not one.
int Inteiro(const QLineEdit* e, int padrao)
{
    bool ok = false;
    const int v = e->text().trimmed().toInt(&ok);
    return ok ? v : padrao;
}
}  // namespace

// Preview and PDF both draw through Desenha with the same title, so they lay out alike.
void TFormMalaDirQui::Visualiza(QWidget* parent) const
{
    Etiquetas::Visualiza(kTitulo, true, [this](QPagedPaintDevice& d, QPainter& p) { Desenha(*this, d, p); }, parent);
}

bool TFormMalaDirQui::SalvaPdf(const QString& arquivo) const
{
    return Etiquetas::SalvaPdf(arquivo, true, kTitulo, [this](QPagedPaintDevice& d, QPainter& p) { Desenha(*this, d, p); });
}

TFormMalaDir::TFormMalaDir(QWidget* parent) : QDialog(parent)
{
    // Builds the fields, hides the value field until a filter other than "00" is left, then loads
    // the saved spacing.
    setWindowTitle(QStringLiteral(".: Mala Direta - Etiquetas Endereços :."));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(Cadastro::Titulo(QStringLiteral("Mala Direta / Etiquetas"), this));
    auto* form = new QFormLayout;
    Altura = new QLineEdit(this);
    Topo = new QLineEdit(this);
    form->addRow(QStringLiteral("Distância de uma etiqueta para outra (Vertical)"), Altura);
    form->addRow(QStringLiteral("Alinhamento do top da Etiqueta (Vertical)"), Topo);
    form->addRow(new QLabel(QStringLiteral("Coordenadas informadas em Pixels"), this));
    form->addRow(new QLabel(QStringLiteral("Somente informar numeros inteiros"), this));
    Filtro = new QComboBox(this);
    Filtro->addItems({QStringLiteral("00 - Todos os Clientes"), QStringLiteral("01 - Filtrar por aniversario"),
                      QStringLiteral("02 - Filtrar por cliente (Cod)")});
    form->addRow(QStringLiteral("Filtro para impressão"), Filtro);
    RotuloValor = new QLabel(this);
    Valor = new QLineEdit(this);
    form->addRow(RotuloValor, Valor);
    RotuloValor->hide();
    Valor->hide();
    lay->addLayout(form);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    lay->addWidget(ProgressBar1);
    Restaurar = new QPushButton(QStringLiteral("Restaurar Padrão"), this);
    BitBtn1 = new QPushButton(QStringLiteral("Confirmar"), this);
    Retornar = new QPushButton(QStringLiteral("Retornar"), this);
    lay->addLayout(Cadastro::Botoes({Restaurar, BitBtn1, Retornar}));
    connect(Restaurar, &QPushButton::clicked, this, &TFormMalaDir::RestauraPadrao);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormMalaDir::BitBtn1Click);
    connect(Retornar, &QPushButton::clicked, this, &QDialog::reject);
    // Entering the filter hides the value field again, so a changed choice is asked afresh.
    CamposEstoque::AoEntrar(Filtro, [this] {
        RotuloValor->hide();
        Valor->hide();
    });
    Cadastro::AoSair(Filtro, [this] { FiltroSaiu(); });
    Cadastro::EnterFaz(Filtro, [this] {
        if (Filtro->currentIndex() == 0) {
            BitBtn1->setFocus();
        } else {
            FiltroSaiu();
        }
    });
    Cadastro::EnterVai(Valor, BitBtn1);

    // Defaults first, then the saved file's first two lines; a missing line leaves its field
    // empty.
    RestauraPadrao();
    const QString arquivo = ArquivoMalaDireta();
    if (TextFile::Exists(arquivo)) {
        const QStringList l = TextFile::ReadLines(arquivo);
        Altura->setText(l.value(0));
        Topo->setText(l.value(1));
    }
}

void TFormMalaDir::RestauraPadrao()
{
    Altura->setText(QStringLiteral("95"));
    Topo->setText(QStringLiteral("7"));
}

void TFormMalaDir::FiltroSaiu()
{
    const int i = Filtro->currentIndex();
    if (i == 0)
        return;
    RotuloValor->setText(i == 1 ? QStringLiteral("Aniversariante do mes ") : QStringLiteral("Codigo do Cliente "));
    // Starting values: "01" (January) for the birth month, "0" for the customer code.
    Valor->setText(i == 1 ? QStringLiteral("01") : QStringLiteral("0"));
    RotuloValor->show();
    Valor->show();
    Valor->setFocus();
}

void TFormMalaDir::BitBtn1Click()
{
    bool ok = false;
    // A value that is no number is reset to "0" in the field and passed as 0 to the query.
    const int valor = Valor->text().trimmed().toInt(&ok);
    if (!ok)
        Valor->setText(QStringLiteral("0"));
    TFormMalaDirQui rel;
    QString erro;
    // The spacing texts are saved before the labels are read; a failed write shows its error but
    // printing still goes on.
    if (!TextFile::WriteLines(ArquivoMalaDireta(), {Altura->text().trimmed(), Topo->text().trimmed()}, &erro))
        Dialogs::Error(erro);
    // The saved text may not be a number; then 95 and 7 are used for this print.
    rel.altura = Inteiro(Altura, 95);
    rel.topoMm = Inteiro(Topo, 7);
    // The filter code is the first two characters of the choice: "00", "01" or "02".
    const QString filtro = Filtro->currentText().left(2);
    // When Executa reports a failure the dialog stays open with no preview.
    if (!CamposEstoque::Executa([&] {
            rel.etiquetas = EtiquetasMalaDireta(*Logon, filtro, ok ? valor : 0, [this](int lidos, int) {
                // With no known total, the bar wraps: read 250 rows shows 48. Events are processed
                // without user input so the bar repaints.
                ProgressBar1->setValue(lidos % 101);
                QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            });
        }))
        return;
    ProgressBar1->setValue(0);
    if (Mostrar)
        Mostrar(rel);
    else
        rel.Visualiza(this);
    // The dialog closes after the preview, and done closes the tables.
    accept();
}

void TFormMalaDir::done(int r)
{
    // Runs on every close path, Confirmar, Retornar or the window's close.
    if (Logon)
        Logon->FechaTabelas();
    QDialog::done(r);
}
