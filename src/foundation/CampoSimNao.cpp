/*
 * Builds one-letter fields, and S/N fields on top of them. ValidadorLetra trims, upper-cases and
 * keeps a single letter. CampoSimNao adds a caption property and a refusal hook, and LeSimNao
 * rereads the text when the window confirms.
 */
#include "foundation/CampoSimNao.h"

#include "foundation/RecusaDoCampo.h"
#include "foundation/SelecionaAoEntrar.h"
#include "platform/Dialogs.h"

#include <QLineEdit>
#include <QValidator>
#include <algorithm>

namespace Cadastro {

namespace {

const char* const kLegendaSimNao = "kestromLegendaSimNao";

class ValidadorLetra : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override
    {
        // Blanks around the letter are no answer.
        qsizetype inicio = 0;
        // Leading blanks are counted before trimming, so the cursor can be moved back by that
        // many.
        while (inicio < input.size() && input.at(inicio).isSpace())
            ++inicio;
        input = input.trimmed().toUpper();
        pos = int(std::clamp<qsizetype>(pos - inicio, 0, input.size()));
        if (input.size() > 1) {
            // The letter just typed (before the cursor) replaces the one there.
            const qsizetype i = std::clamp<qsizetype>(pos - 1, 0, input.size() - 1);
            input = input.mid(i, 1);
            pos = 1;
        }
        // Every text is accepted; only RecusaSimNao refuses anything but S or N.
        return Acceptable;
    }
};

}  // namespace

void UmaLetra(QLineEdit* e)
{
    // A large limit lets a second key reach the validator, which then swaps it in for the old
    // letter.
    e->setMaxLength(32767);
    e->setValidator(new ValidadorLetra(e));
    SelecionaAoEntrar(e);
}

void CampoSimNao(QLineEdit* e, const QString& legenda)
{
    UmaLetra(e);
    e->setProperty(kLegendaSimNao, legenda);
    InstalaRecusa(e, RecusaSimNao);
}

bool SimNaoMarcado(const QWidget* e) { return e && e->property(kLegendaSimNao).isValid(); }

QString RecusaSimNao(const QLineEdit* e)
{
    const QString t = e->text().trimmed();
    if (t == QLatin1String("S") || t == QLatin1String("N"))
        return {};
    return QStringLiteral("  O campo \"%1\" aceita somente S ou N  ").arg(e->property(kLegendaSimNao).toString());
}

std::optional<QString> LeSimNao(QLineEdit* e)
{
    if (const QString r = RecusaSimNao(e); !r.isEmpty()) {
        if (!RecusaPelaRegra(e))
            Dialogs::Notice(r);
        return std::nullopt;
    }
    return e->text().trimmed();
}

}  // namespace Cadastro
