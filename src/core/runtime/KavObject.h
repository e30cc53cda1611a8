#pragma once

// Root of the runtime's object classes. Objects of the kit and of the program derive from it so
// that an event handler can be handed its target and its sender as one common type.
class CKavObject
{
public:
    CKavObject() = default;
    CKavObject(const CKavObject &) = default;
    CKavObject &operator=(const CKavObject &) = default;
    CKavObject(CKavObject &&) = default;
    CKavObject &operator=(CKavObject &&) = default;
    virtual ~CKavObject() = default;
};
