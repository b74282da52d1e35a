// Opening a table: one header written after the period and name checks.
#include "common/Bench.h"
#include "closing/Mesas.h"

int main(int argc, char** argv)
{
    return Bench::Main(argc, argv, QStringLiteral("open a table"), [](Bench::Ambiente&) {
        static int n = 500000;
        static QString nome;
        Bench::Passo p;
        p.prepara = [] { nome = NomeCanonico(QString::number(++n)); };
        p.executa = [] {
            if (AbreMesa(nome, QTime(20, 30), QDate::currentDate()) != Abertura::Aberta)
                throw SqlError(QStringLiteral("table not opened"), nome);
        };
        return p;
    });
}
