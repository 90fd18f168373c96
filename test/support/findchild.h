#ifndef QUILLON_TEST_SUPPORT_FINDCHILD_H
#define QUILLON_TEST_SUPPORT_FINDCHILD_H

#include <QObject>
#include <QString>
#include <QtGlobal>

namespace testing_support {

// The child of that object name; a test that names a child the window does
// not have stops at once.
template <class T>
T* Child(QObject* parent, const char* name)
{
    T* child = parent->findChild<T*>(QLatin1String(name));
    if (!child)
        qFatal("no child %s", name);
    return child;
}

} // namespace testing_support

#endif
