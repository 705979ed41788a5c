// Prints the file type the desktop's type database gives each file named,
// one a line, as Qt reads the database (from XDG_DATA_DIRS).
#include <QCoreApplication>
#include <QMimeDatabase>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QMimeDatabase db;
    for (int i = 1; i < argc; ++i)
        std::printf("%s\n", qPrintable(db.mimeTypeForFile(QString::fromLocal8Bit(argv[i])).name()));
    return 0;
}
