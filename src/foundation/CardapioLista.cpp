/*
 * The shared dialog of the menu lists. Subclasses supply Le to load rows and Alterna to flip a
 * row's flag. The base class lays out the titles, a place for the window's own controls, the grid
 * and the picture column. Carrega runs when the program shows the dialog and after each double
 * click; it refills the grid and keeps the same row selected by ID. Selecting a row shows its
 * picture file, and "&Alterar Imagem" replaces that file.
 */
#include "foundation/CardapioLista.h"

#include "foundation/Cardapio.h"
#include "foundation/Logon.h"
#include "foundation/TelaProdutos.h"
#include "platform/Dialogs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

TCardapioLista::TCardapioLista(QWidget* parent, const QStringList& titulos, const QStringList& colunas,
                               int colunaValor, const QStringList& dicas)
    : QDialog(parent), colunaValor_(colunaValor), dicaImagem_(dicas.value(0))
{
    resize(760, 520);
    auto* lay = new QVBoxLayout(this);
    for (const QString& t : titulos)
        lay->addWidget(TelaProdutos::Titulo(t, this));
    topo = new QVBoxLayout;
    lay->addLayout(topo);
    lay->addWidget(new QLabel(QStringLiteral("Clique duas vezes para ativar ou desativar"), this));

    auto* meio = new QHBoxLayout;
    DBGrid1 = TelaProdutos::Grade(colunas, 0, this);
    meio->addWidget(DBGrid1, 1);
    auto* lado = new QVBoxLayout;
    Image1 = new QLabel(this);
    Image1->setFixedSize(Cardapio::kTamanhoFoto);
    Image1->setFrameShape(QFrame::Box);
    Image1->setScaledContents(true);
    lado->addWidget(Image1);
    BitBtn1 = new QPushButton(QStringLiteral("&Alterar Imagem"), this);
    BitBtn1->setToolTip(dicas.join(QLatin1Char('\n')));
    lado->addWidget(BitBtn1);
    for (const QString& d : dicas) {
        auto* l = new QLabel(d, this);
        l->setWordWrap(true);
        l->setMaximumWidth(Cardapio::kTamanhoFoto.width());
        lado->addWidget(l);
    }
    lado->addStretch(1);
    BitBtn2 = new QPushButton(QStringLiteral("Sair"), this);
    lado->addWidget(BitBtn2);
    meio->addLayout(lado);
    lay->addLayout(meio, 1);
    // Neither button is auto-default, so Enter does not press them.
    for (QPushButton* b : {BitBtn1, BitBtn2})
        b->setAutoDefault(false);

    connect(DBGrid1, &QTableWidget::currentCellChanged, this, &TCardapioLista::MostraImagem);
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, &TCardapioLista::DBGrid1DblClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TCardapioLista::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::accept);
}

void TCardapioLista::showEvent(QShowEvent* ev)
{
    QDialog::showEvent(ev);
    // Spontaneous show events come from the window system, e.g. restoring from minimized, so only
    // a show by the program reloads the list.
    if (!ev->spontaneous())
        Carrega();
}

const TCardapioLista::Linha* TCardapioLista::Atual() const
{
    const int r = DBGrid1->currentRow();
    // Null when the grid's current row is outside the list, e.g. -1 with nothing selected.
    return r >= 0 && r < linhas.size() ? &linhas[r] : nullptr;
}

void TCardapioLista::Carrega()
{
    // ID of the row selected before reloading (-1 when none), so the same record is reselected if
    // it is still listed.
    const qint64 antes = Atual() ? Atual()->id : -1;
    try {
        linhas = Le();
    } catch (const SqlError& e) {
        // On a database error the list is emptied, and the grid is left with no rows.
        linhas.clear();
        Dialogs::Error(e.Text());
    }
    int atual = linhas.isEmpty() ? -1 : 0;
    {
        // Signals are blocked so that filling the grid does not call MostraImagem at each change;
        // it is called once afterwards.
        const QSignalBlocker b(DBGrid1);
        DBGrid1->setRowCount(int(linhas.size()));
        for (int r = 0; r < linhas.size(); ++r) {
            if (linhas[r].id == antes)
                atual = r;
            for (int c = 0; c < linhas[r].celulas.size(); ++c)
                TelaProdutos::Celula(DBGrid1, r, c, linhas[r].celulas[c], c == colunaValor_);
        }
        // Selects row 0 when the previous ID is gone, and -1 when the list is empty.
        DBGrid1->setCurrentCell(atual, 0);
    }
    MostraImagem();
}

void TCardapioLista::MostraImagem()
{
    const Linha* l = Atual();
    const QImage img = l ? Cardapio::LeImagem(l->arquivo) : QImage();
    if (img.isNull())
        Image1->clear();
    else
        Image1->setPixmap(QPixmap::fromImage(img));
}

void TCardapioLista::DBGrid1DblClick()
{
    const Linha* l = Atual();
    if (!l)
        return;
    try {
        Alterna(l->id);
    } catch (const SqlError& e) {
        Dialogs::Error(e.Text());
    }
    // The list reloads even after a failed flip, so the grid shows what the database holds.
    Carrega();
}

void TCardapioLista::BitBtn1Click()
{
    const Linha* l = Atual();
    if (!l)
        return;
    // Copied before the modal dialog runs, since l points into linhas.
    const QString arquivo = l->arquivo;
    const std::optional<QString> escolhida = Cardapio::EscolheImagem(this, dicaImagem_);
    if (!escolhida)
        return;
    QString erro;
    if (!Cardapio::GravaImagem(*escolhida, arquivo, Cardapio::kTamanhoFoto, &erro))
        Dialogs::Error(erro);
    // Shows the current row's file again: the new picture on success, the old one otherwise.
    MostraImagem();
}
