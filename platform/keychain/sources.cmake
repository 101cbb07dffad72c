# The system keychain: the interface, the Secret Service binding and the in-memory one for tests.
target_sources(quorvale_platform PRIVATE
    keychain/keychain.h
    keychain/memorykeychain.cpp keychain/memorykeychain.h
    keychain/secretservicekeychain.cpp keychain/secretservicekeychain.h
)
