/*
 * Defines the out-of-line virtual destructor of the folder key scope.
 */
#include "folderkeyproxy.h"

FolderKeyProxy::~FolderKeyProxy() = default;
