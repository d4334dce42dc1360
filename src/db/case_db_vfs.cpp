/*
 * Registers the encrypting VFS on request and answers its name.
 */
#include "db/case_db_vfs.h"

#include "db/codec/cipher_vfs.h"

namespace vellicor {

const char* case_db_vfs() {
  const char* registered = register_cipher_vfs();
  return registered ? registered : kCipherVfsName;
}

}  // namespace vellicor
