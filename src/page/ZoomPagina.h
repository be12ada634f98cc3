#pragma once

#include <array>
#include <string_view>

namespace triador {

// The zoom list of the preview windows, in the order the combo box shows it.
struct ZoomPagina {
    enum class Modo { Percentual, LarguraPagina, PaginaInteira };
    Modo modo = Modo::PaginaInteira;
    int percentual = 100;
};

constexpr std::array<std::string_view, 6> kItensZoom = {
    "%50", "%100", "%150", "%200", "Largura da página", "Página inteira"};
constexpr int kZoomPaginaInteira = 5;

// The zoom of an item of the list; whole page for an index outside it.
constexpr ZoomPagina ZoomDoItem(int indice) {
    switch (indice) {
        case 0:
            return {ZoomPagina::Modo::Percentual, 50};
        case 1:
            return {ZoomPagina::Modo::Percentual, 100};
        case 2:
            return {ZoomPagina::Modo::Percentual, 150};
        case 3:
            return {ZoomPagina::Modo::Percentual, 200};
        case 4:
            return {ZoomPagina::Modo::LarguraPagina, 100};
        default:
            return {ZoomPagina::Modo::PaginaInteira, 100};
    }
}

}  // namespace triador
