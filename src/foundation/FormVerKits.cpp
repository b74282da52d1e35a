/*
 * A read-only list of the composed products (kits). The constructor reads the kits once through
 * Kits::Lista on the Logon connection and fills a three-column grid with code, name and value, the
 * value written in "0.00" form. An event filter on the grid turns any key press into accept, and a
 * double click or the "Retorna" button also accepts.
 */
#include "foundation/FormVerKits.h"

#include "foundation/Kits.h"
#include "foundation/Logon.h"
#include "foundation/PtBr.h"
#include "foundation/TelaProdutos.h"
#include "platform/Dialogs.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

TFormVerKits::TFormVerKits(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral(".: Ver Kits / Composições:."));
    resize(600, 460);
    auto* lay = new QVBoxLayout(this);
    DBGrid1 = TelaProdutos::Grade({QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("Valor")}, 1, this);
    lay->addWidget(DBGrid1, 1);
    BitBtn1 = new QPushButton(QStringLiteral("Retorna"), this);
    BitBtn1->setAutoDefault(false);
    lay->addWidget(BitBtn1);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, &QDialog::accept);
    DBGrid1->installEventFilter(this);

    QList<Kits::Kit> kits;
    // If the read fails, the SqlError text is shown and the grid opens with zero rows.
    try {
        kits = Kits::Lista(*Logon);
    } catch (const SqlError& e) {
        Dialogs::Error(e.Text());
    }
    DBGrid1->setRowCount(int(kits.size()));
    for (int r = 0; r < kits.size(); ++r) {
        TelaProdutos::Celula(DBGrid1, r, 0, kits[r].codigo);
        TelaProdutos::Celula(DBGrid1, r, 1, kits[r].nome);
        TelaProdutos::Celula(DBGrid1, r, 2, PtBr::FormatFloat(u"0.00", kits[r].valor), true);
    }
}

bool TFormVerKits::eventFilter(QObject* obj, QEvent* ev)
{
    // Every key press that reaches the grid closes the dialog and is consumed, arrow keys
    // included.
    if (obj == DBGrid1 && ev->type() == QEvent::KeyPress) {
        accept();
        return true;
    }
    return QDialog::eventFilter(obj, ev);
}
