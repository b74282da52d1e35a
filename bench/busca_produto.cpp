// The product lookup as three letters are typed, one search per keystroke.
#include "common/Bench.h"
#include "foundation/FormLcPro.h"

int main(int argc, char** argv)
{
    return Bench::Main(argc, argv, QStringLiteral("product lookup, 3 letters"), [](Bench::Ambiente&) {
        Bench::Passo p;
        p.partes = 3;
        p.alvoMs = 10;
        p.unidade = QStringLiteral("key");
        p.executa = [] {
            // "BAC" begins no name but is held by many (the BACON flavours).
            for (const QString& texto : {QStringLiteral("B"), QStringLiteral("BA"), QStringLiteral("BAC")})
                if (PesquisaProdutos(*Logon, texto, false).isEmpty())
                    throw SqlError(QStringLiteral("nothing found"), texto);
        };
        return p;
    });
}
