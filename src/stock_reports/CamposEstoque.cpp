/*
 * Shared field helpers for the stock windows: masked date fields, date reading and checking, the
 * product and supplier lookups, and checks of product and supplier codes against the database. The
 * lookups hand back their choice through the shared CodigoEscolhido, which is read once the modal
 * run returns. Database steps go through Executa, which turns SqlError and conversion errors into
 * error boxes, so callers only see true or false.
 */
#include "stock_reports/CamposEstoque.h"
#include "finance/RelatorioBase.h"

#include "foundation/Cadastro.h"
#include "foundation/FormBuscaForne.h"
#include "foundation/FormLcPro.h"
#include "foundation/Logon.h"
#include "foundation/ProdutoCodigo.h"
#include "foundation/Produtos.h"
#include "foundation/PtBr.h"
#include "foundation/Shared.h"
#include "platform/Dialogs.h"
#include "platform/Modal.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>

namespace CamposEstoque {

QLineEdit* Data(QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    Cadastro::CampoMascara(e, QStringLiteral("99/99/99;_"));
    e->setMaximumWidth(90);
    return e;
}

void LarguraCodigo(QLineEdit* codigo)
{
    // Digits are the widest characters a code usually holds; the rest is the frame.
    codigo->setMinimumWidth(codigo->fontMetrics().horizontalAdvance(QString(Produtos::kTamanhoCodigo, u'0')) + 24);
}

std::optional<QDate> LeData(const QLineEdit* campo) { return PtBr::ParseDate(campo->text()); }

bool LeDataCampo(QLineEdit* campo, const QString& legenda, bool obrigatoria, std::optional<QDate>* data)
{
    *data = LeData(campo);
    // A field counts as empty only when it holds no digit, so mask separators and placeholders
    // alone still leave it blank.
    bool vazio = true;
    for (const QChar c : campo->text())
        if (c.isDigit())
            vazio = false;
    // It is accepted when it parsed, or when it is blank and optional: "__/__/__" in an optional
    // field gives true with *data nullopt, while a partly typed "12/__/__" holds a digit and is
    // refused unless it parses.
    if (*data || (vazio && !obrigatoria))
        return true;
    Dialogs::Notice(QStringLiteral("  O campo \"%1\" precisa ser uma data (dd/mm/aa)  ").arg(legenda));
    campo->setFocus(Qt::OtherFocusReason);
    campo->selectAll();
    return false;
}

QString EscolheProduto(QWidget* parent)
{
    TFormLcPro lc(parent);
    Modal::Run(lc);
    // The lookup leaves its choice in the shared CodigoEscolhido, which is read after Modal::Run
    // returns.
    return CodigoEscolhido;
}

void EscolheProdutoPara(QLineEdit* campo, QWidget* parent)
{
    const QString codigo = EscolheProduto(parent);
    if (!codigo.isEmpty())
        campo->setText(codigo);
}

QString EscolheFornecedor(QWidget* parent)
{
    TFormBuscaForne b(parent);
    Modal::Run(b);
    return CodigoEscolhido;
}

std::optional<ProdutoEstoque> ProdutoDoCampo(QLineEdit* codigo)
{
    // The field is rewritten before the read, so the code shown is the one that was looked up.
    codigo->setText(ProdutoCodigo::SeisDigitos(codigo->text()));
    std::optional<ProdutoEstoque> p;
    // A database error is reported by Executa and leaves p empty, so the not-found notice then
    // follows the error box.
    Executa([&] { p = LeProdutoEstoque(*Logon, codigo->text()); });
    if (!p) {
        Dialogs::Notice(kProdutoNaoLocalizado);
        codigo->setFocus();
    }
    return p;
}

QString Quantia(Decimal valor) { return valor.Format(valor.Rounded(2) == valor ? 2 : 3); }

namespace {
class FiltroEntrada : public QObject {
public:
    FiltroEntrada(QObject* pai, std::function<void()> f) : QObject(pai), f_(std::move(f)) {}
    // Returning false lets the focus event still reach the widget; the function only watches.
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::FocusIn)
            f_();
        return false;
    }

private:
    std::function<void()> f_;
};
}  // namespace

// The filter is parented to the widget and dies with it; each call adds another filter, so two
// calls run both functions on every focus-in.
void AoEntrar(QWidget* w, std::function<void()> f) { w->installEventFilter(new FiltroEntrada(w, std::move(f))); }

bool MostraFornecedor(QLineEdit* campo, QLabel* nome, const QString& codigo)
{
    std::optional<QString> achado;
    // A database error returns false before the label or the field is touched.
    if (!Executa([&] { achado = NomeFornecedor(*Logon, codigo.trimmed().toLongLong()); }))
        return false;
    // The label is cleared when the code is unknown.
    nome->setText(achado.value_or(QString()));
    if (!achado) {
        Dialogs::Notice(kFornecedorNaoLocalizado);
        campo->clear();
        campo->setFocus();
        return false;
    }
    // The code is written back as a plain number, so " 007" becomes "7".
    campo->setText(QString::number(codigo.trimmed().toLongLong()));
    return true;
}

// Only SqlError and PtBr::ConversionError are caught; any other exception reaches the caller.
bool Executa(const std::function<void()>& passo)
{
    try {
        passo();
        return true;
    } catch (const SqlError& e) {
        Dialogs::Error(e.Text());
    } catch (const PtBr::ConversionError& e) {
        Dialogs::Error(e.Message());
    }
    return false;
}

bool LePeriodo(QLineEdit* de, QLineEdit* ate, QDate* inicio, QDate* fim)
{
    try {
        *inicio = PtBr::ToDate(de->text());
        *fim = PtBr::ToDate(ate->text());
        // ToDate throws on either bad date; once both parse, IntervaloDatas decides the answer and
        // gets the end field.
        return IntervaloDatas(*inicio, *fim, ate);
    } catch (const PtBr::ConversionError& e) {
        Dialogs::Notice(QStringLiteral("Erro em uma das datas") + e.Message());
        de->setFocus();
        return false;
    }
}

}  // namespace CamposEstoque
