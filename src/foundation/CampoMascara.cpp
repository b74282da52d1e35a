/*
 * Applies an input mask with select-on-entry to a line edit, adds the date rule for date-shaped
 * masks, and tells marked masked edits apart.
 */
#include "foundation/CampoMascara.h"

#include "foundation/CampoData.h"
#include "foundation/SelecionaAoEntrar.h"

#include <QLineEdit>
#include <QRegularExpression>

namespace Cadastro {

void CampoMascara(QLineEdit* e, const QString& mascara)
{
    e->setInputMask(mascara);
    SelecionaAoEntrar(e);
    // A date ("99/99/99", "99/99/00") is whole or refused by name.
    static const QRegularExpression data(QStringLiteral(R"(^[09]{2}/[09]{2}/[09]{2,4}(;.*)?$)"));
    // E.g. "99/99/9999;_" matches: two 9-or-0 pairs, a group of two to four, then an optional ";"
    // suffix.
    if (data.match(mascara).hasMatch())
        CampoData(e);
}

bool MascaraMarcada(const QWidget* e)
{
    const auto* l = qobject_cast<const QLineEdit*>(e);
    return l && !l->inputMask().isEmpty() && EntradaMarcada(l);
}

}  // namespace Cadastro
