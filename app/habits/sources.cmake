# The Habits section: its controllers, the painted heat map and trend chart, and their texts.
target_sources(quorvale_app PRIVATE
    habits/habitday.cpp habits/habitday.h
    habits/habitdetailcontroller.cpp habits/habitdetailcontroller.h
    habits/habiteditcontroller.cpp habits/habiteditcontroller.h
    habits/habitheatcell.h
    habits/habitheatmap.cpp habits/habitheatmap.h
    habits/habithistoryrow.h
    habits/habitpainteditem.cpp habits/habitpainteditem.h
    habits/habitpainting.cpp habits/habitpainting.h
    habits/habitreminderrow.h
    habits/habitrowfigures.cpp habits/habitrowfigures.h
    habits/habitssection.cpp habits/habitssection.h
    habits/habitstat.h
    habits/habittexts.cpp habits/habittexts.h
    habits/habittrendchart.cpp habits/habittrendchart.h
    habits/habitweekdaycell.h
)
