#include "foundation/CampoData.h"

#include "foundation/PtBr.h"
#include "foundation/RecusaDoCampo.h"
#include "platform/Dialogs.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QRegularExpression>
#include <functional>

namespace Cadastro {

namespace {

const char* const kLegendaData = "kestromLegendaData";
const QString kNomeRegraData = QStringLiteral("kestromRegraData");

// The caption a person sees beside the field: a label made its buddy, the form's
// label, the nearest label to its left in a grid, or the label before it in a row.
QString RotuloAoLado(const QLineEdit* e)
{
    QWidget* campo = const_cast<QLineEdit*>(e);
    for (const QLabel* l : e->window()->findChildren<QLabel*>())
        if (l->buddy() == campo)
            return l->text();
    const std::function<QString(QLayout*)> procura = [&](QLayout* l) -> QString {
        if (!l)
            return {};
        if (const int i = l->indexOf(campo); i >= 0) {
            if (auto* f = qobject_cast<QFormLayout*>(l)) {
                auto* r = qobject_cast<QLabel*>(f->labelForField(campo));
                return r ? r->text() : QString();
            }
            if (auto* g = qobject_cast<QGridLayout*>(l)) {
                int linha, coluna, linhas, colunas;
                g->getItemPosition(i, &linha, &coluna, &linhas, &colunas);
                for (int c = coluna - 1; c >= 0; --c)
                    if (QLayoutItem* it = g->itemAtPosition(linha, c); it && qobject_cast<QLabel*>(it->widget()))
                        return static_cast<QLabel*>(it->widget())->text();
                return {};
            }
            for (int j = i - 1; j >= 0; --j)
                if (auto* r = qobject_cast<QLabel*>(l->itemAt(j)->widget()))
                    return r->text();
            return {};
        }
        for (int i = 0; i < l->count(); ++i)
            if (QString r = procura(l->itemAt(i)->layout()); !r.isEmpty())
                return r;
        return {};
    };
    return e->parentWidget() ? procura(e->parentWidget()->layout()) : QString();
}

QString Legenda(const QLineEdit* e)
{
    QString l = e->property(kLegendaData).toString();
    if (l.isEmpty())
        l = RotuloAoLado(e);
    l = l.remove(u'&').section(u'\n', 0, 0).trimmed();
    while (l.endsWith(u':'))
        l.chop(1);
    return l.isEmpty() ? QStringLiteral("Data") : l.trimmed();
}

// Where the year starts on screen, and how many positions it has.
std::pair<int, int> Ano(const QLineEdit* e)
{
    const QString tela = e->displayText();
    const int inicio = int(tela.indexOf(u'/', tela.indexOf(u'/') + 1)) + 1;
    return {inicio, int(tela.size()) - inicio};
}

// A four-digit year typed into a two-digit year: "20" typed, then "2" keeps the
// century aside and shows "2 ", and "6" makes the year "26". Left at "2 " the year
// is half typed and refused like any.
class AnoDigitado : public QObject {
public:
    explicit AnoDigitado(QLineEdit* e) : QObject(e), e_(e)
    {
        setObjectName(kNomeRegraData);
        e->installEventFilter(this);
        connect(e, &QLineEdit::textEdited, this, [this] { Acompanha(); });
    }

    bool eventFilter(QObject*, QEvent* ev) override
    {
        if (ev->type() == QEvent::FocusIn || ev->type() == QEvent::MouseButtonPress) {
            digitos_.clear();
            seculo_.clear();
            return false;
        }
        if (ev->type() != QEvent::KeyPress)
            return false;
        const QString t = static_cast<QKeyEvent*>(ev)->text();
        const auto [inicio, tamanho] = Ano(e_);
        if (tamanho != 2 || t.size() != 1 || !t.at(0).isDigit() || e_->hasSelectedText())
            return false;
        const QString ano = e_->displayText().mid(inicio, 2);
        if (seculo_.isEmpty() && e_->cursorPosition() == inicio + 2 && digitos_ == ano
            && (ano == QLatin1String("19") || ano == QLatin1String("20"))) {
            seculo_ = ano;
            e_->setSelection(inicio, 2);
            e_->insert(t);
            return true;
        }
        if (!seculo_.isEmpty() && e_->cursorPosition() == inicio + 1 && digitos_.size() == 1) {
            const QString dois = digitos_ + t;
            const int lido = dois.toInt() + (dois.toInt() < 50 ? 2000 : 1900);
            const bool mesmo = lido == (seculo_ + dois).toInt();
            seculo_.clear();
            if (mesmo)
                return false;
            Dialogs::Notice(QStringLiteral("  O campo \"%1\" aceita anos de 1950 a 2049  ").arg(Legenda(e_)));
            e_->setSelection(inicio, 1);
            e_->del();
            return true;
        }
        return false;
    }

private:
    // The digits the person typed into the year, in order, as they stand now.
    void Acompanha()
    {
        const auto [inicio, tamanho] = Ano(e_);
        const QString ano = e_->displayText().mid(inicio, tamanho);
        const int pos = e_->cursorPosition();
        if (pos == inicio + 1 && ano.at(0).isDigit())
            digitos_ = ano.left(1);
        else if (pos == inicio + 2 && digitos_.size() == 1 && ano.at(1).isDigit())
            digitos_ += ano.at(1);
        else
            digitos_.clear();
    }

    QLineEdit* e_;
    QString digitos_;  // typed into the year, in order
    QString seculo_;   // the first two digits of a four-digit year being typed
};

}  // namespace

void CampoData(QLineEdit* e, const QString& legenda)
{
    if (!legenda.isEmpty())
        e->setProperty(kLegendaData, legenda);
    if (DataMarcada(e))
        return;
    new AnoDigitado(e);
    InstalaRecusa(e, RecusaData);
}

bool DataMarcada(const QWidget* e)
{
    return e && e->findChild<QObject*>(kNomeRegraData, Qt::FindDirectChildrenOnly);
}

QString RecusaData(const QLineEdit* e)
{
    // The text leaves the mask's blanks out: shorter than the screen, it is half typed.
    const QString texto = e->text();
    if (!texto.contains(QRegularExpression(QStringLiteral("\\d"))) || PtBr::ParseDate(texto)
        || texto.size() == e->displayText().size())
        return {};
    const bool anoCurto = Ano(e).second == 2;
    return QStringLiteral("  O campo \"%1\" precisa ser uma data (%2): %3  ")
        .arg(Legenda(e), anoCurto ? QStringLiteral("dd/mm/aa") : QStringLiteral("dd/mm/aaaa"), e->displayText().trimmed());
}

}  // namespace Cadastro
