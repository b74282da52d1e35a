#include "finance/FormBusDupX.h"

#include "foundation/Cadastro.h"
#include "foundation/Logon.h"
#include "foundation/PtBr.h"
#include "foundation/Shared.h"
#include "platform/Dialogs.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TFormBusDupX::TFormBusDupX(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Localiza Duplicatas"));
    auto* lay = new QVBoxLayout(this);
    auto* busca = new QHBoxLayout;
    busca->addWidget(new QLabel(QStringLiteral("Duplicata"), this));
    Edit1 = new QLineEdit(this);
    busca->addWidget(Edit1, 1);
    BitBtn1 = new QPushButton(QStringLiteral("&Localiza"), this);
    // Without this the focused button would become the dialog's default, and Enter in the search
    // field could also press it.
    BitBtn1->setAutoDefault(false);
    busca->addWidget(BitBtn1);
    lay->addLayout(busca);

    DBGrid1 = new QTableWidget(this);
    DBGrid1->setColumnCount(5);
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("DUPLICATA"), QStringLiteral("NOME"), QStringLiteral("EMISSAO"),
                                        QStringLiteral("VENCIMENTO"), QStringLiteral("VALOR")});
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    DBGrid1->verticalHeader()->hide();
    // The filter takes Return and Enter in the grid and turns them into accept(), so the table's
    // own key handling never sees them.
    DBGrid1->installEventFilter(this);
    lay->addWidget(DBGrid1, 1);
    resize(720, 460);

    Cadastro::EnterFaz(Edit1, [this] { BitBtn1Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, &TFormBusDupX::BitBtn1Click);
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this] { accept(); });
    FormCreate();
}

void TFormBusDupX::FormCreate()
{
    Edit1->clear();
    try {
        // If the query throws, the error is shown and Pagar keeps what it held before (empty on
        // the first call), and the grid is built from that.
        Pagar = Pagar::Todos(*Logon);
    } catch (const SqlError& e) {
        Dialogs::Error(e.Text());
    }
    DBGrid1->setRowCount(Pagar.size());
    for (int r = 0; r < Pagar.size(); ++r) {
        const Pagar::Titulo& t = Pagar[r];
        // Invalid dates become empty cells rather than formatted text.
        const QStringList celulas = {t.duplicata, t.nome, t.emissao.isValid() ? PtBr::FormatDate(t.emissao) : QString(),
                                     t.vencimento.isValid() ? PtBr::FormatDate(t.vencimento) : QString(),
                                     PtBr::FormatFloat(u"0.00", t.valor)};
        for (int c = 0; c < celulas.size(); ++c) {
            auto* item = new QTableWidgetItem(celulas[c]);
            // Column 4 is VALOR, so money lines up on the right.
            if (c == 4)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            DBGrid1->setItem(r, c, item);
        }
    }
    // A current row from the start means a dialog closed without any search still returns the
    // first title.
    if (!Pagar.isEmpty())
        DBGrid1->setCurrentCell(0, 0);
}

bool TFormBusDupX::Localiza(const QString& numero)
{
    for (int r = 0; r < Pagar.size(); ++r) {
        // The comparison is exact and letter case counts. The first match wins, and no match
        // leaves the grid where it was.
        if (Pagar[r].duplicata == numero) {
            DBGrid1->setCurrentCell(r, 0);
            return true;
        }
    }
    return false;
}

void TFormBusDupX::BitBtn1Click()
{
    // The result is ignored: a number that is not found just leaves the current row unchanged.
    Localiza(Edit1->text());
    DBGrid1->setFocus();
}

void TFormBusDupX::FormClose()
{
    const int r = DBGrid1->currentRow();
    // currentRow() is -1 on an empty grid, so the range check gives an empty code and ID 0.
    const bool ha = r >= 0 && r < Pagar.size();
    CodigoEscolhido = ha ? Pagar[r].duplicata : QString();
    IdEscolhido = ha ? Pagar[r].id : 0;
}

void TFormBusDupX::hideEvent(QHideEvent* e)
{
    // Only hides made by the program (accept, reject, close) record the choice, so minimizing does
    // not overwrite it.
    if (!e->spontaneous())
        FormClose();
    QDialog::hideEvent(e);
}

bool TFormBusDupX::eventFilter(QObject* obj, QEvent* e)
{
    if (obj == DBGrid1 && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            accept();
            return true;
        }
    }
    return QDialog::eventFilter(obj, e);
}
