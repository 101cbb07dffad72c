# Writes a desktop entry from its template with the program's path in every Exec key. Included by
# the install rules, which call quorvale_write_desktop_entry() at install time, when the prefix is
# known; run as a script (cmake -DTEMPLATE=... -DPROGRAM=... -DOUTPUT=... -P) it writes one entry.

# The path as the program of an Exec key: bare when it holds none of the characters the desktop
# entry format reserves, as openers that split Exec at spaces (xdg-open without a desktop) expect;
# otherwise in double quotes with ", `, $ and \ escaped. A literal % is doubled and every backslash
# escaped once more, as the key's value requires. A control character can't be carried at all.
function(quorvale_exec_program path out)
    foreach(code RANGE 1 31)
        string(ASCII ${code} control)
        string(FIND "${path}" "${control}" at)
        if(at GREATER_EQUAL 0)
            message(FATAL_ERROR "${path} holds a control character that a desktop entry can't carry")
        endif()
    endforeach()
    set(bs "\\")
    if(path MATCHES "[ \t\"'\\<>~|&;$*?#()`]")
        string(REPLACE "${bs}" "${bs}${bs}" path "${path}")
        string(REPLACE "\"" "${bs}\"" path "${path}")
        string(REPLACE "`" "${bs}`" path "${path}")
        string(REPLACE "$" "${bs}$" path "${path}")
        string(REPLACE "${bs}" "${bs}${bs}" path "${path}")
        set(path "\"${path}\"")
    endif()
    string(REPLACE "%" "%%" path "${path}")
    set(${out} "${path}" PARENT_SCOPE)
endfunction()

function(quorvale_write_desktop_entry template program output)
    quorvale_exec_program("${program}" exec)
    file(READ "${template}" text)
    string(REPLACE "@QUORVALE_EXEC@" "${exec}" text "${text}")
    file(WRITE "${output}" "${text}")
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    quorvale_write_desktop_entry("${TEMPLATE}" "${PROGRAM}" "${OUTPUT}")
endif()
