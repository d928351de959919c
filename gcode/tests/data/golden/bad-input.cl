0 PPRINT Reverse post processing file: bad-input.nc 
0 PPRINT Pelmora 

0 NSIDES/ 16 
PPRINT (BAD INPUT) 
2 UNITS /  MM
2 CUTTER/ 0, 0, 0, 0, 0, 0, 3
2 LOADTL/ 1 
3 RAPID 
3 GOTO / 0, 0, 5 
13 GOTO / 2, 2, 5 
15 FINI 
