// The product lookup as letters are typed, one search per keystroke: names that
// begin with the text, names that hold it further in, and a text no name holds.
#include "common/Bench.h"
#include "foundation/FormLcPro.h"

int main(int argc, char** argv)
{
    return Bench::Main(argc, argv, QStringLiteral("product lookup, 4 keys"), [](Bench::Ambiente&) {
        Bench::Passo p;
        p.partes = 4;
        p.alvoMs = 5;
        p.alvoRedeMs = 5;
        p.pisoSoExecucoes = true;
        p.unidade = QStringLiteral("key");
        p.executa = [] {
            // "BAC" begins no name but is held by many (the BACON flavours); "BACX" by none.
            for (const QString& texto : {QStringLiteral("B"), QStringLiteral("BA"), QStringLiteral("BAC")})
                if (PesquisaProdutos(*Logon, texto, false).isEmpty())
                    throw SqlError(QStringLiteral("nothing found"), texto);
            if (!PesquisaProdutos(*Logon, QStringLiteral("BACX"), false).isEmpty())
                throw SqlError(QStringLiteral("found what no name holds"), QStringLiteral("BACX"));
        };
        return p;
    });
}
