# The family drawings of the plant renderer.
target_sources(quorvale_core PRIVATE
    support/plantart/families/bamboo.cpp
    support/plantart/families/blooms.cpp support/plantart/families/blooms.h
    support/plantart/families/cactus.cpp support/plantart/families/cactus.h
    support/plantart/families/clover.cpp support/plantart/families/clover.h
    support/plantart/families/daisylavender.cpp support/plantart/families/daisylavender.h
    support/plantart/families/deciduousornaments.cpp support/plantart/families/deciduousornaments.h
    support/plantart/families/deciduoustrees.cpp support/plantart/families/deciduoustrees.h
    support/plantart/families/familypaint.h
    support/plantart/families/flowerplant.cpp support/plantart/families/flowerplant.h
    support/plantart/families/fruitshapes.cpp support/plantart/families/fruitshapes.h
    support/plantart/families/fruittrees.cpp support/plantart/families/fruittrees.h
    support/plantart/families/grapevine.cpp support/plantart/families/grapevine.h
    support/plantart/families/grownpalmbaobab.cpp
    support/plantart/families/lotus.cpp support/plantart/families/lotus.h
    support/plantart/families/mushroombonsai.cpp
    support/plantart/families/olive.cpp
    support/plantart/families/strawberry.cpp support/plantart/families/strawberry.h
    support/plantart/families/wheat.cpp support/plantart/families/wheat.h
    support/plantart/families/wildflower.cpp
    support/plantart/families/willowconifer.cpp support/plantart/families/willowconifer.h
)
